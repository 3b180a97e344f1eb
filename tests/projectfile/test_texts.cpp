// Texts that a file or a user may put into a project: control characters, line ends and
// characters that XML 1.0 forbids, in every free-text field and in both forms of the file.
#include "reference.h"
#include "reserialised.h"

#include "common/version.h"
#include "projectfile/projectreader.h"
#include "projectfile/projectwriter.h"

#include <gtest/gtest.h>

#include <functional>

using namespace OpenSaveProject;

namespace {

const std::string kFFFD = "\xEF\xBF\xBD";

std::string referenceText() {
    return bCreateStringProject(fixture::referenceProject(), "DATE");
}

// One of the four free-text fields: where it stands in the reference text and where the model
// keeps it.
struct TextField {
    const char* name;
    std::string element; // the element's start tag and the reference value, up to "<"
    std::function<std::string&(ProjectModel&)> field;
};

const std::vector<TextField>& textFields() {
    static const std::vector<TextField> fields = {
        {"project name", "<ProjectName>Tom %26 Jerry %3CDirector's Cut%3E",
         [](ProjectModel& m) -> std::string& { return m.NameEFProjet; }},
        {"author", "<ProjectAuthor>Unknown",
         [](ProjectModel& m) -> std::string& { return m.NameEFAuthor; }},
        {"notes", "<ProjectNotes>Reference project",
         [](ProjectModel& m) -> std::string& { return m.NameEFBeschreibung; }},
        {"row name", "<ContentName>Main Menu",
         [](ProjectModel& m) -> std::string& { return m.row(1).ContentName; }},
    };
    return fields;
}

// Whether a saved text holds a character that XML 1.0 forbids, or a reference to one.
bool holdsForbidden(const std::string& text) {
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t' && c != '\n' && c != '\r') return true;
    }
    for (const char* ref : {"&#0;", "&#1;", "&#7;", "&#27;", "&#xFFFE;"})
        if (text.find(ref) != std::string::npos) return true;
    return text.find("\xEF\xBF\xBE") != std::string::npos;
}

} // namespace

TEST(ProjectTexts, ControlCharactersBecomeReplacementCharactersInEveryTextField) {
    struct Case {
        std::string inFile;
        std::string inModel;
    };
    const Case cases[] = {
        {"A\x1b[2JB", "A" + kFFFD + "[2JB"}, // raw ESC: would clear a terminal
        {"A&#27;]0;title&#7;B", "A" + kFFFD + "]0;title" + kFFFD + "B"},
        {"A&#0;B", "A" + kFFFD + "B"}, // used to cut the text at A
        {"A&#x1;B&#xFFFF;", "A" + kFFFD + "B" + kFFFD},
        {std::string("A\0B", 3), "A" + kFFFD + "B"},
        {"A\tB&#13;&#10;C", "A\tB\r\nC"}, // TAB, CR and LF stay
    };
    const std::string good = referenceText();
    for (const TextField& f : textFields()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(f.name) + ": " + c.inModel);
            const std::string start = f.element.substr(0, f.element.find('>') + 1);
            const std::string text = fixture::replaced(good, f.element, start + c.inFile);
            LoadResult r = readProjectText(text, ProjectModel{});
            ASSERT_TRUE(r.ok()) << r.error.oneLine();
            EXPECT_EQ(f.field(*r.model), c.inModel);

            // Saved in either form, the text holds nothing forbidden and reads back the same.
            const std::string formatted = bCreateStringProject(*r.model, "d");
            for (const std::string& saved : {formatted, projectFormText(*r.model, "d")}) {
                EXPECT_FALSE(holdsForbidden(saved));
                LoadResult again = readProjectText(saved, ProjectModel{});
                ASSERT_TRUE(again.ok()) << again.error.oneLine();
                EXPECT_EQ(f.field(*again.model), c.inModel);
            }
        }
    }
}

TEST(ProjectTexts, CarriageReturnIsWrittenAsAReferenceInBothForms) {
    ProjectModel m = fixture::referenceProject();
    m.NameEFBeschreibung = "first\r\nsecond\rthird\nfourth";
    const std::string formatted = bCreateStringProject(m, "d");
    const std::string form = projectFormText(m, "d");
    EXPECT_NE(formatted.find("<ProjectNotes>first&#13;&#10;second&#13;third&#10;fourth<"),
              std::string::npos);
    EXPECT_NE(form.find("<ProjectNotes>first&#13;\nsecond&#13;third\nfourth<"), std::string::npos);
    for (const std::string* text : {&formatted, &form}) {
        const LoadResult r = readProjectText(*text, ProjectModel{});
        ASSERT_TRUE(r.ok()) << r.error.oneLine();
        EXPECT_EQ(r.model->NameEFBeschreibung, m.NameEFBeschreibung);
    }
}

TEST(ProjectTexts, WriterNeverWritesForbiddenCharactersWhateverTheModelHolds) {
    ProjectModel m = fixture::referenceProject();
    for (const TextField& f : textFields())
        f.field(m) = std::string("a\x1b"
                                 "b\0c\x7f",
                                 6);
    Globals::myVersionShort = "0.5\x01";
    const std::string formatted = bCreateStringProject(m, "d\x1b");
    const std::string form = projectFormText(m, "d\x1b");
    Globals::myVersionShort = "0.5.2";
    for (const std::string* text : {&formatted, &form}) {
        EXPECT_FALSE(holdsForbidden(*text));
        const LoadResult r = readProjectText(*text, ProjectModel{});
        ASSERT_TRUE(r.ok()) << r.error.oneLine();
        for (const TextField& f : textFields())
            EXPECT_EQ(f.field(*r.model), "a" + kFFFD + "b" + kFFFD + "c\x7f") << f.name;
    }
}

TEST(ProjectTexts, BlankTextsReadAlikeInBothForms) {
    // "&#32;" is whitespace like " ": a reader of the project form, where the library writes it
    // as a blank, could not tell them apart.
    const LoadResult r = readProjectText(
        fixture::replacedInRow(referenceText(), 0, "<ContentVideoTypeName>SD MPEG-2 720 x 576<",
                               "<ContentVideoTypeName>&#32;&#9;<"),
        ProjectModel{});
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error.oneLine().find("ContentVideoTypeName (position 8) is empty"),
              std::string::npos)
        << r.error.oneLine();
}

// Whatever a text holds, the project form is what the XML library made of the formatted form.
TEST(ProjectTexts, ProjectFormOfAnyTextIsWhatTheXmlLibraryMadeOfIt) {
    const std::string cases[] = {
        "",
        " ",
        "\t",
        "  lead",
        "tail  ",
        "a&b<c>d",
        "]]>",
        "\r",
        "\r\n",
        "x\n",
        "\n\t\n",
        "q\"'",
        "&#13;",
        "\x01z",
        "\x7f",
        "\xc2\x9b",
        "\xef\xbf\xbe",
        "\xef\xbf",
        "\xc3\xa4\xff\xfe",
        std::string(300, 'w') + "&",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        ProjectModel m = fixture::referenceProject();
        for (const TextField& f : textFields()) f.field(m) = text;
        m.DiscType = text;
        Row& r = m.row(0);
        r.VideoTypeBez = r.SekundeVideoString = text;
        r.SekundeMixedAngleString[2] = r.audio(1).Bez = text;
        EXPECT_EQ(projectFormText(m, text), fixture::reserialised(bCreateStringProject(m, text)));
    }
}
