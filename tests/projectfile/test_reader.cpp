/*
 * Checks the project reader against text written from the fixed reference project. Most tests take
 * that text, change one element or row with the fixture helpers, hand it to readProjectText or
 * readProjectFile, and inspect the LoadResult: ok(), the read model, or the error's message, line,
 * node and one-line or dialog text. Two reads are compared by their fingerprint, the saved text
 * plus the utilisation text. The cases cover field values, tolerated changes, forced ranges,
 * refused files and progress reports. Tests that switch the message language with SprachModul set
 * it back to "default", so that the English texts compared elsewhere hold.
 */
#include "reference.h"

#include "projectfile/projectreader.h"
#include "projectfile/projectwriter.h"
#include "projectfile/xmlerror.h"
#include "texts/sprachmodul.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

using namespace OpenSaveProject;

namespace {

// Writes the reference project with the date fixed to "DATE", so every call gives the same text
// and tests can search it for fixed strings such as "<ProjectDate>DATE</ProjectDate>".
std::string referenceText() {
    ProjectModel m = fixture::referenceProject();
    return bCreateStringProject(m, "DATE");
}

// The caller's calculation: the feature-film example, as a window would hold it.
ProjectModel callersModel() {
    // An empty ProjectModel is passed as the current calculation, so nothing from an earlier
    // window reaches the read example.
    LoadResult r = readProjectFile(std::string(QUORVEX_SOURCE_DIR) +
                                       "/resources/examples/feature-film-dvd9.qvxproj",
                                   ProjectModel{});
    // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in functions
    // that return void.
    EXPECT_TRUE(r.ok()) << r.error.oneLine();
    return *r.model;
}

// Saves with the fixed date "d" and appends the utilisation text, so two models with equal
// fingerprints save to the same bytes and show the same disc usage. This is how the tests compare
// reads.
std::string fingerprint(ProjectModel m) {
    return bCreateStringProject(m, "d") + m.summary.utilisationText;
}

} // namespace

TEST(ProjectReader, ReadsTheReferenceProject) {
    const LoadResult r = readProjectText(referenceText(), ProjectModel{});
    ASSERT_TRUE(r.ok()) << r.error.oneLine();
    const ProjectModel& m = *r.model;
    // The name comes back with its "&" and "<" intact, so the writer's escaping and the reader's
    // unescaping match.
    EXPECT_EQ(m.NameEFProjet, "Tom & Jerry <Director's Cut>");
    // The fixture's author is empty, but the written text holds "<ProjectAuthor>Unknown<". Other
    // tests search for exactly that string.
    EXPECT_EQ(m.NameEFAuthor, "Unknown");
    EXPECT_EQ(m.maxIndex, 5);
    EXPECT_EQ(m.DiscTypeID, 5);
    EXPECT_EQ(m.row(0).ContentName, "Feature 100<"); // the typed "%3C" comes back as "<"
    EXPECT_EQ(m.row(0).Angles, 3);
    EXPECT_TRUE(m.row(0).MixedAngle);
    // The fixture's mixedAngleSeconds hms(0, 10, 0) gives 10 × 60 = 600 seconds.
    EXPECT_EQ(m.row(0).SekundeMixedAngle2(), 600);
    EXPECT_FALSE(m.row(0).PopUpAngleSleep);
    // The fixture's audio list {11, 0, 6, 28} is read back with audio(1) to audio(4), so its
    // fourth entry, 28, is audio(4).
    EXPECT_EQ(m.row(0).audio(4).Index, 28);
    EXPECT_EQ(m.row(0).audio(4).MBit, 1509);
    // Row 5 was built with excluded = true, so it is not calculated. Row 4 was locked by
    // LockUnlock, so it is not open.
    EXPECT_FALSE(m.row(5).ContentBerechne);
    EXPECT_FALSE(m.row(4).ContentOpen);
    // The edit fields are filled from the read values, not left at their defaults.
    EXPECT_EQ(m.row(0).EditFieldName, "Feature 100<");
    EXPECT_EQ(m.row(3).EditFieldAnzahl, "30");
}

// The file's rates replace the caller's; the rate fields are written with a point, whatever
// separator the caller's window shows them with.
TEST(ProjectReader, ReplacesTheCallersRates) {
    // Only the subpicture rate is changed, so each rate checked below can be traced to either the
    // file or the caller.
    std::string text =
        fixture::replaced(referenceText(), "<PrefSubVideo576i>0.01<", "<PrefSubVideo576i>0.07<");
    ProjectModel current;
    // A caller's rate that differs from the file's, to show which one wins.
    current.prf.prfSlideBildMBit = 9;
    const LoadResult r = readProjectText(text, current);
    ASSERT_TRUE(r.ok()) << r.error.oneLine();
    // The element PrefSubVideo576i is read into prf.prfSubVideo4zu3.
    EXPECT_DOUBLE_EQ(r.model->prf.prfSubVideo4zu3, 0.07);
    EXPECT_DOUBLE_EQ(r.model->prf.prfSlideBildMBit, 1.56); // the file's, not the caller's
    // The average field shows a point as its decimal separator.
    EXPECT_NE(r.model->row(0).EditFieldAvarage.find('.'), std::string::npos);
}

// Only the rows the file holds are built; without a calculation of the caller's the read is
// the same as from a new one with the built-in preferences.
TEST(ProjectReader, BuildsOnlyTheRowsTheFileHolds) {
    const LoadResult fromNew = readProjectText(referenceText(), ProjectModel{});
    // The one-argument form is compared with a read into an empty model.
    const LoadResult alone = readProjectText(referenceText());
    ASSERT_TRUE(fromNew.ok() && alone.ok());
    // Reading with no caller's model must give exactly the model read into a new one.
    EXPECT_TRUE(*alone.model == *fromNew.model);
    const ProjectModel& m = *alone.model;
    ASSERT_EQ(m.maxIndex, 5);
    // Every row past maxIndex, up to kRowCapacity, stays a default Row.
    for (int i = 6; i < ProjectModel::kRowCapacity; ++i) EXPECT_TRUE(m.row(i) == Row{}) << i;
}

TEST(ProjectReader, AcceptsEveryLineEndAndTheProjectForm) {
    // The writer ends each line with a lone CR; fixture strings such as "\r\t\t\t" rely on this.
    const std::string cr = referenceText();
    std::string lf = cr, crlf;
    // Turns each CR into LF.
    for (char& c : lf)
        if (c == '\r') c = '\n';
    // Turns each CR into CR LF.
    for (char c : cr) crlf += c == '\r' ? std::string("\r\n") : std::string(1, c);
    std::string flat; // no line ends and no indentation at all
    for (char c : cr)
        if (c != '\r' && c != '\t') flat += c;

    // The reference is read from the CR form. Every other form must give the same fingerprint.
    const std::string want = fingerprint(*readProjectText(cr, ProjectModel{}).model);
    for (const std::string* text : {&lf, &crlf, &flat}) {
        const LoadResult r = readProjectText(*text, ProjectModel{});
        ASSERT_TRUE(r.ok()) << r.error.oneLine();
        EXPECT_EQ(fingerprint(*r.model), want);
    }
    // projectFormText is the second written form. It must read to the same model as the formatted
    // one.
    const LoadResult form =
        readProjectText(projectFormText(fixture::referenceProject(), "DATE"), ProjectModel{});
    ASSERT_TRUE(form.ok()) << form.error.oneLine();
    EXPECT_EQ(fingerprint(*form.model), want);
}

TEST(ProjectReader, ParseErrorLineCountsEveryKindOfLineEnd) {
    EXPECT_EQ(xmlerror::lineAt("a\rb\nc\r\nd", 7), 4);
    EXPECT_EQ(xmlerror::lineAt("a\r\n", 2), 2); // the CR of a CR LF pair already ended the line
    EXPECT_EQ(xmlerror::lineAt("abc", 2), 1);

    const std::string broken =
        "<?xml version=\"1.0\"?>\r\n<quorvexProject>\r\n\t<Version>0.5.2</Versio>\r\n";
    const LoadResult r = readProjectText(broken, ProjectModel{});
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.error.parseError);
    EXPECT_EQ(r.error.line, 3);
    // node names the element whose end tag failed to match.
    EXPECT_EQ(r.error.node, "Version");
    // The dialog text puts a blank line after the message, then the line and the element on lines
    // of their own.
    EXPECT_EQ(r.error.dialogText(),
              "Error while loading File: \n\nError in line: 3\nError in knot: Version");
}

// A German window reads the reasons in German too, from the XML parser's and the rules' own
// checks alike, down to the element's place.
TEST(ProjectReader, ReasonsFollowTheLanguage) {
    const std::string good = referenceText();
    // Each case pairs a broken text with a German fragment that its one-line error must contain.
    struct Case {
        std::string text;
        const char* german;
    };
    // The first two cases come from XML well-formedness checks and the last two from the reader's
    // own rules. The junk after a CR lands on a line past the document's end.
    const Case cases[] = {
        {good + "\rjunk", "Zeile 609: Text außerhalb des Wurzelelements"},
        {fixture::replaced(good, "</ProjectAuthor>", "</ProjectNotes>"),
         "Start- und End-Tag passen nicht zusammen"},
        {fixture::replacedInRow(good, 1, "<ContentName>Main Menu<", "<ContentName><"),
         "ProjectContent 1/ContentName (Position 1) ist leer"},
        {fixture::replaced(good, "<ProjectDiscTypeID>5<", "<ProjectDiscTypeID>99<"),
         "enthält eine Zahl außerhalb des Bereichs"},
    };
    // Set before the loop, so every case is read in German. It is reset after the loop for the
    // tests that expect English.
    SprachModul::setLanguage("de");
    for (const Case& c : cases) {
        const LoadResult r = readProjectText(c.text, ProjectModel{});
        ASSERT_FALSE(r.ok());
        // Checked as a substring, since the full text also holds the German prefix.
        EXPECT_NE(r.error.oneLine().find(c.german), std::string::npos) << r.error.oneLine();
    }
    SprachModul::setLanguage("default");
}

// Each hostile file gives its error and leaves the caller's calculation exactly as it was.
TEST(ProjectReader, HostileFilesAreRefusedWithTheirError) {
    const std::string good = referenceText();
    // message is compared exactly with error.message. mentions is searched for in oneLine().
    struct Case {
        const char* what;
        std::string text;
        const char* message;
        const char* mentions; // in the one-line text
    };
    const char* load = "Error while loading File";
    // An empty mentions string is always found, since find("") returns 0, so in those cases only
    // the message is checked. The "wrong root" case is the one with its own message rather than
    // the load message. Positions count the elements inside their block: for example, ContentName
    // is position 1 in a row.
    const std::vector<Case> cases = {
        {"truncated", good.substr(0, good.size() / 2), load, "line "},
        {"empty file", "", load, "line 1"},
        {"wrong root",
         fixture::replaced(fixture::replaced(good, "<quorvexProject>", "<project>"),
                           "</quorvexProject>", "</project>"),
         "This is not a Quorvex Project-File", ""},
        {"missing row block",
         fixture::replaced(good, "<ProjectNumberOfContent>6<", "<ProjectNumberOfContent>7<"), load,
         "ProjectContent 6 is missing"},
        {"missing element", fixture::replacedInRow(good, 2, "<ContentSubsCount>", "<X/><!--"), load,
         ""},
        {"empty element",
         fixture::replacedInRow(good, 1, "<ContentName>Main Menu<", "<ContentName><"), load,
         "ProjectContent 1/ContentName (position 1) is empty"},
        {"empty settings element", fixture::replaced(good, "<StandardPAL>True<", "<StandardPAL><"),
         load, "ProjectSettings/StandardPAL (position 4) is empty"},
        {"disc type out of range",
         fixture::replaced(good, "<ProjectDiscTypeID>5<", "<ProjectDiscTypeID>14<"), load,
         "ProjectDiscTypeID (position 5) holds a number out of range"},
        {"content type out of range",
         fixture::replacedInRow(good, 3, "<ContentContentTypeID>3<", "<ContentContentTypeID>5<"),
         load, "ContentContentTypeID"},
        {"content type -1",
         fixture::replacedInRow(good, 3, "<ContentContentTypeID>3<", "<ContentContentTypeID>-1<"),
         load, "ContentContentTypeID (position 5) holds a number out of range"},
        {"video type separator",
         fixture::replacedInRow(good, 0, "<ContentVideoTypeID>1<", "<ContentVideoTypeID>2<"), load,
         "ContentVideoTypeID"},
        {"second video type separator",
         fixture::replacedInRow(good, 0, "<ContentVideoTypeID>1<", "<ContentVideoTypeID>9<"), load,
         "ContentVideoTypeID (position 7) holds a number out of range"},
        {"video type 14",
         fixture::replacedInRow(good, 0, "<ContentVideoTypeID>1<", "<ContentVideoTypeID>14<"), load,
         "ContentVideoTypeID (position 7) holds a number out of range"},
        {"audio index 61",
         fixture::replacedInRow(good, 0, "<ContentIndexA4>28<", "<ContentIndexA4>61<"), load,
         "ContentIndexA4 (position 50) holds a number out of range"},
        // Entry 29 is known, but only a Blu-ray row takes it: row 0 is an SD MPEG-2 video.
        {"Blu-ray audio on a DVD row",
         fixture::replacedInRow(good, 0, "<ContentIndexA4>28<", "<ContentIndexA4>29<"), load,
         "ContentIndexA4 (position 50) holds an audio format that only Blu-ray video types take"},
        {"10 000 rows announced",
         fixture::replaced(good, "<ProjectNumberOfContent>6<", "<ProjectNumberOfContent>10000<"),
         load, "ProjectNumberOfContent"},
        {"no rows",
         fixture::replaced(good, "<ProjectNumberOfContent>6<", "<ProjectNumberOfContent>0<"), load,
         "ProjectNumberOfContent"},
        {"NaN rate",
         fixture::replacedInRow(good, 0, "<ContentAvarageDataRate>4.05<",
                                "<ContentAvarageDataRate>NaN<"),
         load, "ContentAvarageDataRate"},
        // Rates are read by their place in the block: one element short, the last is missing.
        {"missing last rate of a block",
         fixture::replaced(good, "<PrefSlidePicMBit1080i16to9>7.81</PrefSlidePicMBit1080i16to9>",
                           ""),
         load, "ProjectPrefs/PrefSlideshow/PrefSlidePicMBit1080i16to9 (position 5) is missing"},
        {"missing rate inside a block",
         fixture::replaced(good, "<PrefSubVideo576i>0.01</PrefSubVideo576i>", ""), load,
         "ProjectPrefs/PrefSubpicture/PrefSubVideo576i (position 1) is expected here, not "
         "PrefSubVideo576p16to9"},
        {"infinite rate",
         fixture::replaced(good, "<PrefSubVideo576i>0.01<", "<PrefSubVideo576i>-inf<"), load,
         "PrefSubVideo576i"},
        // Not well-formed, although the XML library alone would take it.
        {"text after the root", good + "\rjunk", load, "line 609: text outside the root element"},
        {"second root", good + "<quorvexProject/>", load, ": a second root element"},
        {"second declaration", good + "<?xml version=\"1.0\"?>", load,
         ": an XML declaration that is not at the start"},
        {"declaration after blanks", "\r" + good, load,
         "line 2: an XML declaration that is not at the start"},
        {"undefined entity",
         fixture::replacedInRow(good, 1, "<ContentName>Main Menu<", "<ContentName>Main&nbsp;Menu<"),
         load, "line 165, element ContentName: the undefined entity &nbsp;"},
        {"undefined entity in an attribute",
         fixture::replaced(good, "<ProjectContent ID=\"2\">", "<ProjectContent ID=\"&two;\">"),
         load, "line 252, element ProjectContent: the undefined entity &two;"},
        {"document type declaration",
         fixture::replaced(
             fixture::replaced(good, "<quorvexProject>",
                               "<!DOCTYPE quorvexProject [<!ENTITY x \"y\">]>\r<quorvexProject>"),
             "<ProjectAuthor>Unknown<", "<ProjectAuthor>&x;<"),
         load, "line 2: document type declarations are not supported"},
        {"attribute given twice",
         fixture::replaced(good, "<ProjectContent ID=\"2\">", "<ProjectContent ID=\"2\" ID=\"3\">"),
         load, "line 252, element ProjectContent: the attribute ID given twice"},
        {"stray ampersand",
         fixture::replaced(good, "<ProjectAuthor>Unknown<", "<ProjectAuthor>Tom & Jerry<"), load,
         "element ProjectAuthor: a \"&\" that starts no reference"},
        {"malformed character reference",
         fixture::replaced(good, "<ProjectAuthor>Unknown<", "<ProjectAuthor>&#x110000;<"), load,
         "a malformed character reference &#x110000;"},
        {"non-UTF-8 bytes",
         fixture::replacedInRow(good, 1, "<ContentName>Main Menu<", "<ContentName>Men\xfc<"), load,
         "not valid UTF-8"},
    };

    // A real example with values filled in, rather than an empty model, so that any change a
    // failed read made to it would show in its fingerprint.
    const ProjectModel current = callersModel();
    const std::string before = fingerprint(current);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // If a search string no longer matches the reference, the helper returns its marker text.
        // Without this check, that marker would be read as the hostile file.
        ASSERT_EQ(c.text.find("(fixture text not found"), std::string::npos);
        const LoadResult r = readProjectText(c.text, current);
        ASSERT_FALSE(r.ok());
        // The message must equal the case's message exactly.
        EXPECT_EQ(r.error.message, c.message);
        EXPECT_NE(r.error.oneLine().find(c.mentions), std::string::npos) << r.error.oneLine();
        // Every one-line text stays on one line, including texts built from the XML parser's
        // reasons.
        EXPECT_EQ(r.error.oneLine().find('\n'), std::string::npos);
    }
    // After all the cases, the caller's calculation still has the fingerprint it had before them.
    EXPECT_EQ(fingerprint(current), before);
}

// The reader goes by position, and checks that each element it relies on carries the name the
// writer writes there: a file with elements shifted, swapped or missing stops at the first one,
// instead of reading every later value into the wrong field.
TEST(ProjectReader, ElementsAreCheckedByName) {
    const std::string good = referenceText();
    // Builds a complete element "<name>value</name>", to match the written text exactly.
    auto line = [](const std::string& name, const std::string& value) {
        return "<" + name + ">" + value + "</" + name + ">";
    };
    // Row i without its elements after the subpicture count.
    auto withoutRowTail = [](std::string text, int i) {
        // Erases from "<ContentSubsSecS1>" up to, but not including, row i's "</ProjectContent>".
        const auto [b, e] = fixture::rowBlock(text, i);
        const auto from = text.find("<ContentSubsSecS1>", b);
        const auto to = text.find("</ProjectContent>", from);
        // from < e also rejects a failed search, because npos is the largest size_t and so never
        // below e.
        return from < e ? text.erase(from, to - from) : "(fixture text not found)";
    };
    // In the written text ContentComputing comes just before ContentOpen, separated by "\r\t\t\t".
    // The swap case joins the two in reverse order.
    const std::string computing = line("ContentComputing", "True");
    const std::string open = line("ContentOpen", "True");
    struct Case {
        const char* what;
        std::string text;
        const char* error; // empty: the file opens as the reference does
    };
    // Positions count from 0: ProjectDate is position 0 in ProjectSettings and
    // ProjectNumberOfContent is position 16. Names are compared without letter case, and elements
    // after the last one a block needs are not checked. So the last five cases must open.
    const std::vector<Case> cases = {
        {"row element missing, the rest shifted", fixture::replacedInRow(good, 1, computing, ""),
         "ProjectContent 1/ContentComputing (position 2) is expected here, not ContentOpen"},
        {"two row elements swapped",
         fixture::replacedInRow(good, 2, computing + "\r\t\t\t" + open, open + computing),
         "ProjectContent 2/ContentComputing (position 2) is expected here, not ContentOpen"},
        {"element added inside a row",
         fixture::replacedInRow(good, 0, "<ContentName>", "<Extra>1</Extra><ContentName>"),
         "ProjectContent 0/ContentName (position 1) is expected here, not Extra"},
        {"settings element missing is blamed on itself",
         fixture::replaced(good, line("ProjectAuthor", "Unknown"), ""),
         "ProjectSettings/ProjectAuthor (position 2) is expected here, not ProjectNotes"},
        {"last settings element missing",
         fixture::replaced(good, line("ProjectNumberOfContent", "6"), ""),
         "ProjectSettings/ProjectNumberOfContent (position 16) is missing"},
        {"text where an element belongs",
         fixture::replaced(good, "<ProjectSettings>", "<ProjectSettings>junk"),
         "ProjectSettings/ProjectDate (position 0) is expected here, not a text"},
        {"two rates swapped",
         fixture::replaced(good, "<PrefMenuPicMBit288i>0.585</PrefMenuPicMBit288i>",
                           "<PrefMenuPicMBit576i>0.585</PrefMenuPicMBit576i>"),
         "ProjectPrefs/PrefMenu/PrefMenuPicMBit288i (position 0) is expected here, not "
         "PrefMenuPicMBit576i"},
        {"block renamed",
         fixture::replaced(fixture::replaced(good, "<PrefVideoType>", "<PrefVideo>"),
                           "</PrefVideoType>", "</PrefVideo>"),
         "ProjectPrefs/PrefVideoType is expected here, not PrefVideo"},
        {"row block renamed",
         fixture::replaced(fixture::replacedInRow(good, 3, "<ProjectContent ID=\"3\">", "<Row>"),
                           "</ProjectContent>\r\t\t<ProjectContent ID=\"4\">",
                           "</Row>\r\t\t<ProjectContent ID=\"4\">"),
         "WholeProjectContent/ProjectContent 3 is expected here, not Row"},
        {"top-level element renamed",
         fixture::replaced(fixture::replaced(good, "<Version>", "<Versio>"), "</Version>",
                           "</Versio>"),
         "Version is expected here, not Versio"},
        // What opens as before.
        {"names in another letter case",
         fixture::replacedInRow(good, 0, computing, line("contentcomputing", "True")), ""},
        {"extra element after the last one a row needs",
         fixture::replacedInRow(good, 0, "</ProjectContent>", "<Extra/></ProjectContent>"), ""},
        {"extra element after the settings",
         fixture::replaced(good, "</ProjectSettings>", "<Extra>1</Extra></ProjectSettings>"), ""},
        {"extra element after the last block",
         fixture::replaced(good, "</quorvexProject>", "<Extra/></quorvexProject>"), ""},
        {"the unread elements at a row's end left out", withoutRowTail(good, 1), ""},
    };
    // Every case that opens must match this read of the unchanged text.
    const std::string want = fingerprint(*readProjectText(good, ProjectModel{}).model);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.text.find("(fixture text not found"), std::string::npos);
        const LoadResult r = readProjectText(c.text, ProjectModel{});
        // An empty error text marks a case that must open and read exactly as the reference does.
        if (*c.error == '\0') {
            ASSERT_TRUE(r.ok()) << r.error.oneLine();
            EXPECT_EQ(fingerprint(*r.model), want);
            continue;
        }
        ASSERT_FALSE(r.ok());
        // The whole one-line text is compared: the load message, ": ", then the element's path and
        // the reason.
        EXPECT_EQ(r.error.oneLine(), std::string("Error while loading File: ") + c.error);
    }
}

// A hand-edited number out of its range is forced into it and the file opens; the time code of a
// forced duration shows the duration kept.
TEST(ProjectReader, OutOfRangeNumbersAreForcedIntoTheirRanges) {
    const std::string good = referenceText();
    using Check = std::function<void(const ProjectModel&)>;
    struct Case {
        const char* what;
        std::string text;
        Check check;
    };
    // Wraps replacedInRow on the reference text, so each case names only the row and the strings.
    auto inRow = [&](int i, const std::string& from, const std::string& to) {
        return fixture::replacedInRow(good, i, from, to);
    };
    const std::vector<Case> cases = {
        {"angles 0", inRow(0, "<ContentAngles>3<", "<ContentAngles>0<"),
         [](const ProjectModel& m) {
             // An angle count of 0 is forced to 1. With one angle, no megabits are counted for
             // extra angles.
             EXPECT_EQ(m.row(0).Angles, 1);
             EXPECT_EQ(m.row(0).myContentMBitVideoAngle, 0);
         }},
        {"angles 10", inRow(0, "<ContentAngles>3<", "<ContentAngles>10<"),
         [](const ProjectModel& m) { EXPECT_EQ(m.row(0).Angles, 9); }},
        // The MPEG-1 entries after the Blu-ray ones are read on any row.
        {"audio index 60", inRow(0, "<ContentIndexA4>28<", "<ContentIndexA4>60<"),
         [](const ProjectModel& m) { EXPECT_EQ(m.row(0).audio(4).Index, 60); }},
        {"33 subpictures", inRow(0, "<ContentSubsCount>3<", "<ContentSubsCount>33<"),
         [](const ProjectModel& m) { EXPECT_EQ(m.row(0).Subpictures, 32); }},
        {"-1 subpictures", inRow(0, "<ContentSubsCount>3<", "<ContentSubsCount>-1<"),
         [](const ProjectModel& m) { EXPECT_EQ(m.row(0).Subpictures, 0); }},
        {"negative count", inRow(3, "<ContentCount>30<", "<ContentCount>-3<"),
         [](const ProjectModel& m) {
             // The edit field shows the forced count, not the file's "-3".
             EXPECT_EQ(m.row(3).AnzahlVideo, 0);
             EXPECT_EQ(m.row(3).EditFieldAnzahl, "0");
         }},
        {"1e308 count", inRow(3, "<ContentCount>30<", "<ContentCount>1e308<"),
         [](const ProjectModel& m) {
             // 1e308 is far beyond any int. It ends at the upper bound 99999, in the field as
             // well.
             EXPECT_EQ(m.row(3).AnzahlVideo, 99999);
             EXPECT_EQ(m.row(3).EditFieldAnzahl, "99999");
         }},
        {"negative seconds", inRow(3, "<ContentSecV1>5<", "<ContentSecV1>-5<"),
         [](const ProjectModel& m) {
             // The duration is forced to 0, and its time code follows.
             EXPECT_EQ(m.row(3).SekundeVideo, 0);
             EXPECT_EQ(m.row(3).SekundeVideoString, "00:00:00");
         }},
        {"seconds beyond int", inRow(3, "<ContentSecV1>5<", "<ContentSecV1>2147483648<"),
         [](const ProjectModel& m) {
             // 2147483648 is INT_MAX + 1. It is forced to 359999 = 99 × 3600 + 59 × 60 + 59, the
             // largest time "hh:mm:ss" can show.
             EXPECT_EQ(m.row(3).SekundeVideo, 359999);
             EXPECT_EQ(m.row(3).SekundeVideoString, "99:59:59");
         }},
        {"mixed angle longer than the video", inRow(0, "<ContentSecV2>600<", "<ContentSecV2>9000<"),
         [](const ProjectModel& m) {
             // 9000 s is beyond the feature's hms(1, 30, 0) = 5400 s, so the mixed part is forced
             // to the video's own length.
             EXPECT_EQ(m.row(0).SekundeMixedAngle2(), 5400);
             EXPECT_EQ(m.row(0).SekundeMixedAngleString2(), "01:30:00");
             EXPECT_EQ(m.row(0).SekundeMixedAngle[3], 5400); // the extra angles share angle 2's
         }},
        {"negative mixed angle", inRow(0, "<ContentSecV2>600<", "<ContentSecV2>-600<"),
         [](const ProjectModel& m) {
             // A negative mixed-angle time is forced to 0, and its time code follows.
             EXPECT_EQ(m.row(0).SekundeMixedAngle2(), 0);
             EXPECT_EQ(m.row(0).SekundeMixedAngleString2(), "00:00:00");
         }},
        {"mixed angle off", inRow(0, "<MixedAngles>True<", "<MixedAngles>False<"),
         [](const ProjectModel& m) {
             // With mixed angles off, the time reads as the video's full 5400 s, even though the
             // file still holds 600.
             EXPECT_FALSE(m.row(0).MixedAngle);
             EXPECT_EQ(m.row(0).SekundeMixedAngle2(), 5400);
             EXPECT_EQ(m.row(0).SekundeMixedAngleString2(), "01:30:00");
         }},
        {"negative audio seconds", inRow(0, "<ContentSecA1>5400<", "<ContentSecA1>-1<"),
         [](const ProjectModel& m) {
             // An audio duration of -1 is forced to 0, in the time code too.
             EXPECT_EQ(m.row(0).audio(1).Sec, 0);
             EXPECT_EQ(m.row(0).audio(1).SecString, "00:00:00");
         }},
        {"huge audio rate", inRow(0, "<ContentKBitA1>448<", "<ContentKBitA1>1e12<"),
         [](const ProjectModel& m) { EXPECT_EQ(m.row(0).audio(1).MBit, INT_MAX / 8); }},
        {"1e308 minimum rate",
         inRow(0, "<ContentVideoTypeMinMBit>2<", "<ContentVideoTypeMinMBit>1e308<"),
         [](const ProjectModel& m) {
             // The minimum rate is forced to 1e9. Calculating with it still gives a finite disc
             // usage.
             EXPECT_DOUBLE_EQ(m.row(0).MinDataRate, 1e9);
             EXPECT_TRUE(std::isfinite(m.summary.used));
         }},
        // The preferences a file carries, kept within the ranges the preferences reader keeps.
        {"subpicture rate above its range",
         fixture::replaced(good, "<PrefSubVideo576i>0.01<", "<PrefSubVideo576i>3.37<"),
         [](const ProjectModel& m) { EXPECT_DOUBLE_EQ(m.prf.prfSubVideo4zu3, 3.36); }},
        {"negative picture size",
         fixture::replaced(good, "<PrefMenuPicMBit288i>0.585<", "<PrefMenuPicMBit288i>-1<"),
         [](const ProjectModel& m) { EXPECT_DOUBLE_EQ(m.prf.prfMenuBildMBit288i, 0); }},
        {"DVD+R percent below its range",
         fixture::replaced(good, "<ProjectDVDplusRPercent>81.63<", "<ProjectDVDplusRPercent>0.3<"),
         [](const ProjectModel& m) { EXPECT_DOUBLE_EQ(m.prfDVDplusRProzent, 0.4); }},
        {"headroom percent 1e12",
         fixture::replaced(good, "<ProjectDiscHeadroomPercent>4<",
                           "<ProjectDiscHeadroomPercent>1e12<"),
         [](const ProjectModel& m) { EXPECT_LE(m.myGBLDiscHeadroomProzent, 99.99); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.text.find("(fixture text not found"), std::string::npos);
        const LoadResult r = readProjectText(c.text, ProjectModel{});
        ASSERT_TRUE(r.ok()) << r.error.oneLine();
        // Each case's own checks run before the round trip.
        c.check(*r.model);
        // What opened saves and opens again as it is.
        ProjectModel saved = *r.model;
        // Saving the forced model and reading it again must not change it. The forced values must
        // already lie inside every range the reader applies.
        const LoadResult again = readProjectText(bCreateStringProject(saved, "d"), ProjectModel{});
        ASSERT_TRUE(again.ok()) << again.error.oneLine();
        EXPECT_EQ(fingerprint(*again.model), fingerprint(*r.model));
    }
}

TEST(ProjectReader, HugeFileIsRefusedBeforeParsing) {
    // 50 MB: a valid start with a comment that never ends.
    std::string text = "<?xml version=\"1.0\"?><quorvexProject><!--";
    // 50 MiB of "x" inside a comment that never ends. The error is about size, not about parsing,
    // which shows that the size is checked before the parser runs.
    text += std::string(50u * 1024u * 1024u, 'x');
    const LoadResult r = readProjectText(text, ProjectModel{});
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error.oneLine(), "Error while loading File: the file is larger than 16 MB");

    // The same text as a file checks that readProjectFile applies the same 16 MB limit.
    const auto path = std::filesystem::temp_directory_path() / "quorvex-huge.qvxproj";
    {
        // The inner scope closes the stream, so the bytes are written before the file is read.
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    const LoadResult f = readProjectFile(path.string(), ProjectModel{});
    // Removed before the assertions, so that a failed assertion does not leave the 50 MB file
    // behind.
    std::filesystem::remove(path);
    ASSERT_FALSE(f.ok());
    EXPECT_EQ(f.error.oneLine(), "Error while loading File: the file is larger than 16 MB");
}

TEST(ProjectReader, MissingFileIsAnError) {
    const LoadResult r = readProjectFile("/nonexistent/quorvex.qvxproj", ProjectModel{});
    ASSERT_FALSE(r.ok());
    // The reason is the system's text for a missing file. oneLine joins it to the message with ":
    // ", and dialogText puts it on its own line.
    EXPECT_EQ(r.error.oneLine(), "Error while loading File: No such file or directory");
    EXPECT_EQ(r.error.dialogText(), "Error while loading File\nNo such file or directory");
}

TEST(ProjectReader, ToleratesWhatItDoesNotRead) {
    std::string text = referenceText();
    // An empty date, an empty side-one ROM value, an empty CSS value, junk in a computed total, a
    // row without its ID and an upper-case root name all leave the fingerprint unchanged.
    text = fixture::replaced(text, "<ProjectDate>DATE</ProjectDate>", "<ProjectDate/>");
    text = fixture::replaced(text, "<ProjectRomData>100<", "<ProjectRomData><");
    text = fixture::replacedInRow(text, 1, "<ContentCSS>NotSet<", "<ContentCSS><");
    text = fixture::replacedInRow(text, 1, "<ComputedMBitTotal>", "<ComputedMBitTotal>junk");
    text = fixture::replaced(text, "<ProjectContent ID=\"1\">", "<ProjectContent>");
    text = fixture::replaced(text, "<quorvexProject>", "<QUORVEXPROJECT>");
    text = fixture::replaced(text, "</quorvexProject>", "</QUORVEXPROJECT>");
    const LoadResult r = readProjectText(text, ProjectModel{});
    ASSERT_TRUE(r.ok()) << r.error.oneLine();
    EXPECT_EQ(fingerprint(*r.model),
              fingerprint(*readProjectText(referenceText(), ProjectModel{}).model));
}

// The Blu-ray indexes live in the same elements as every other: disc 12, video types 10 to 13,
// audio entries from 29.
TEST(ProjectReader, ReadsTheBluRayExample) {
    const LoadResult r = readProjectFile(std::string(QUORVEX_SOURCE_DIR) +
                                             "/resources/examples/feature-film-bd50.qvxproj",
                                         ProjectModel{});
    ASSERT_TRUE(r.ok()) << r.error.oneLine();
    const ProjectModel& m = *r.model;
    EXPECT_EQ(m.DiscTypeID, 12);
    EXPECT_EQ(m.DiscType, "BD-50      ss/dl      12cm");
    // The disc space, in megabits, that the example's disc type gives.
    EXPECT_EQ(m.maxDiscSpaceMbit, 400404);
    const Row& feature = m.row(0);
    // Video type 11 and audio entries 52 and 31 are Blu-ray indexes, read from the same elements
    // as DVD ones.
    EXPECT_EQ(feature.VideoTypeIndex, 11);
    EXPECT_EQ(feature.VideoTypeBez, "BD H.264    1920 x 1080");
    EXPECT_EQ(feature.audio(1).Index, 52);
    EXPECT_EQ(feature.audio(1).Bez, "DTS-HD MA  9000 kBit/s");
    EXPECT_EQ(feature.audio(1).MBit, 9000);
    EXPECT_EQ(feature.audio(2).Index, 31);
    EXPECT_DOUBLE_EQ(feature.MaxDataRate, 40);
    // min(40, 48 - 10.28 - 4 x 0.05) - 0.5
    EXPECT_EQ(feature.display.EditFieldMaxDataRate, "37.02");
    EXPECT_EQ(m.row(4).VideoTypeIndex, 12);
    EXPECT_EQ(m.row(4).Angles, 3);
}

TEST(ProjectReader, ReadsOnlyTheAnnouncedRows) {
    // The text still holds six row blocks, but announces two.
    const std::string text = fixture::replaced(referenceText(), "<ProjectNumberOfContent>6<",
                                               "<ProjectNumberOfContent>2<");
    const LoadResult r = readProjectText(text, ProjectModel{});
    ASSERT_TRUE(r.ok()) << r.error.oneLine();
    // Only two rows are read, so maxIndex is 2 - 1 = 1.
    EXPECT_EQ(r.model->maxIndex, 1);
    EXPECT_EQ(r.model->row(1).ContentName, "Main Menu");
}

TEST(ProjectReader, LoadedVideoKeepsItsSubpicturesWhateverThePreviousType) {
    ProjectModel current;
    const LoadResult r = readProjectText(referenceText(), current);
    ASSERT_TRUE(r.ok());
    // The fixture's subpictures = 3 survives a read into a default model.
    EXPECT_EQ(r.model->row(0).Subpictures, 3);
}

TEST(ProjectReader, DoubleSidedDiscKeepsItsSideTwoRomData) {
    std::string text = referenceText();
    // Side-two ROM data counts only on a double-sided disc, so the disc type is changed as well.
    text = fixture::replaced(text, "<ProjectDiscTypeID>5<", "<ProjectDiscTypeID>8<"); // DVD-18
    text = fixture::replaced(text, "<ProjectRomData2>0<", "<ProjectRomData2>800<");
    ProjectModel current;
    current.controls.RomDataValue2 = "0";
    const LoadResult r = readProjectText(text, current);
    ASSERT_TRUE(r.ok()) << r.error.oneLine();
    // myROMMBit, 900, is side one's 100 from the file plus side two's 800.
    EXPECT_DOUBLE_EQ(r.model->myROMMBit2, 800);
    EXPECT_DOUBLE_EQ(r.model->myROMMBit, 900);
    // The field shows megabytes: 800 / 8 = 100.00, just as the fixture's "12.5" is written as 12.5
    // × 8 = 100.
    EXPECT_EQ(r.model->controls.RomDataValue2, "100.00");

    // Nothing is lost to the two decimals the field shows.
    const LoadResult odd = readProjectText(
        fixture::replaced(text, "<ProjectRomData2>800<", "<ProjectRomData2>333.333<"), current);
    ASSERT_TRUE(odd.ok());
    // 333.333 / 8 shows as 41.67 in the field, but the megabits keep the file's full value.
    EXPECT_DOUBLE_EQ(odd.model->myROMMBit2, 333.333);

    // The side-2 data still go through their range rule: at most half the disc less headroom.
    text = fixture::replaced(text, "<ProjectRomData2>800<", "<ProjectRomData2>99999999<");
    const LoadResult big = readProjectText(text, current);
    ASSERT_TRUE(big.ok());
    // A value far too large is forced down to half of 136640 less the model's DiscHeadroomValue.
    EXPECT_DOUBLE_EQ(big.model->myROMMBit2, 136640 / 2.0 - big.model->DiscHeadroomValue);
}

TEST(ProjectReader, DvdPlusRIsLoadedOnlyWhereTheDiscAllowsIt) {
    const LoadResult dvd9 = readProjectText(referenceText(), ProjectModel{});
    ASSERT_TRUE(dvd9.ok());
    EXPECT_TRUE(dvd9.model->myDVDplusR);
    EXPECT_TRUE(dvd9.model->controls.ChbDVDPlusRChecked);
    // The file's ProjectDVDplusRPercent of 81.63 scales the 9.8 maximum by 0.8163.
    EXPECT_DOUBLE_EQ(dvd9.model->row(3).MaxDataRateDVDPlusR, 9.8 * 0.8163);

    const LoadResult dvd10 = readProjectText(
        fixture::replaced(referenceText(), "<ProjectDiscTypeID>5<", "<ProjectDiscTypeID>6<"),
        ProjectModel{});
    ASSERT_TRUE(dvd10.ok());
    // Disc type 6 does not allow DVD+R, so the flag is off and the maximum stays 9.8.
    EXPECT_FALSE(dvd10.model->myDVDplusR);
    EXPECT_DOUBLE_EQ(dvd10.model->row(3).MaxDataRateDVDPlusR, 9.8);
}

TEST(ProjectReader, DiscSettingsGoThroughTheirFieldRules) {
    std::string text = referenceText();
    text = fixture::replaced(text, "<ProjectDiscHeadroomPercent>4<",
                             "<ProjectDiscHeadroomPercent>150<");
    text = fixture::replaced(text, "<ProjectDataRateHeadroom>0.3<", "<ProjectDataRateHeadroom>-2<");
    const LoadResult r = readProjectText(text, ProjectModel{});
    ASSERT_TRUE(r.ok());
    // A headroom of 150 percent is forced to 99.99.
    EXPECT_DOUBLE_EQ(r.model->myGBLDiscHeadroomProzent, 99.99);
    EXPECT_DOUBLE_EQ(r.model->myGlobalHeadroomValue, 0);
    // A negative rate headroom is forced to 0. The field shows it with two decimals and no leading
    // zero, as ".00".
    EXPECT_EQ(r.model->controls.HeadroomDataRateMbit, ".00");
}

TEST(ProjectReader, LockedRowShowsItsMegabitsButStaysOutOfTheMenuTotals) {
    std::string text = referenceText();
    // Lock the motion menu (row 1) as well.
    text = fixture::replacedInRow(text, 1, "<ContentOpen>True<", "<ContentOpen>False<");
    const LoadResult r = readProjectText(text, ProjectModel{});
    ASSERT_TRUE(r.ok());
    const ProjectModel& m = *r.model;
    // The locked menu still gets its megabits and its total text.
    EXPECT_GT(m.row(1).myContentMBitTotal, 0);
    EXPECT_NE(m.row(1).display.StaticTextTotalTrackValue, "");
    EXPECT_GT(m.row(4).myContentMBitVideo, 0); // the locked transition
    // The locked rows stay out of the wide menu total.
    EXPECT_DOUBLE_EQ(m.Menu16zu9TotalMbit, 0);
    // ...but like any included row it counts in the disc usage.
    EXPECT_GT(m.summary.categoryTotal(SummaryCategory::MotionMenus), 0);
}

// A locked row keeps the file's rate; above the row's maximum it shows the maximum and is
// calculated with it, and a save writes the kept rate back: save and open change nothing.
TEST(ProjectReader, LockedRowAboveItsMaximumKeepsItsRate) {
    const std::string text = fixture::replacedInRow(
        referenceText(), 4, "<ContentAvarageDataRate>7<", "<ContentAvarageDataRate>9.8<");
    const LoadResult r = readProjectText(text, ProjectModel{});
    ASSERT_TRUE(r.ok()) << r.error.oneLine();
    const Row& wipe = r.model->row(4); // a locked transition of 3 x 4 s; maximum 7.69974
    ASSERT_FALSE(wipe.ContentOpen);
    // The model keeps the file's 9.8.
    EXPECT_DOUBLE_EQ(wipe.AvarageDataRate, 9.8);
    // The field shows the maximum 7.69974 rounded to two decimals.
    EXPECT_EQ(wipe.EditFieldAvarage, "7.70");
    EXPECT_TRUE(wipe.display.averageHeldAtMaximum);
    // The row is calculated with the maximum rate times its count of 3 and its 4 seconds.
    EXPECT_DOUBLE_EQ(wipe.myContentMBitVideo, wipe.MaxAvarageDataRate * 3 * 4);

    const std::string saved = bCreateStringProject(*r.model, "d");
    // The search starts at row 4's block, so a match can only come from that row or a later one.
    EXPECT_NE(saved.find("<ContentAvarageDataRate>9.8<", fixture::rowBlock(saved, 4).first),
              std::string::npos);
    const LoadResult again = readProjectText(saved, ProjectModel{});
    ASSERT_TRUE(again.ok());
    // A second read gives the same summary and the same row 4, so save and open change nothing.
    EXPECT_EQ(again.model->summary, r.model->summary);
    EXPECT_EQ(again.model->row(4), wipe);
}

TEST(ProjectReader, ReportsProgressWithTheFixedTexts) {
    std::vector<std::pair<int, std::string>> seen;
    const LoadResult r =
        readProjectText(referenceText(), ProjectModel{},
                        [&](int p, std::string_view s) { seen.emplace_back(p, s); });
    ASSERT_TRUE(r.ok());
    // At least six rows plus six fixed stages are reported.
    ASSERT_GE(seen.size(), 6u + 6u);
    EXPECT_EQ(seen[1], std::make_pair(10, std::string("Project Settings")));
    EXPECT_EQ(seen[2], std::make_pair(50, std::string("Content")));
    // A row's text is its type's label followed by its name, with the name unescaped.
    EXPECT_EQ(seen[3], std::make_pair(52, std::string("Video Feature 100<")));
    EXPECT_EQ(seen[4].second, "Motion-Menu Main Menu");
    // The last three texts are fixed and do not follow the language setting.
    EXPECT_EQ(seen[seen.size() - 3].second, "Programmoberfläche anpassen");
    EXPECT_EQ(seen[seen.size() - 2].second, "Fertigstellen");
    EXPECT_EQ(seen.back(), std::make_pair(100, std::string("Fertig")));
    // The percentages never go down.
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i].first, seen[i - 1].first);
}

TEST(ProjectReader, Utf8CheckFindsTheFirstBadByte) {
    struct Case {
        std::string text;
        std::optional<std::size_t> bad;
    };
    const std::string ascii = "0123456789abcdef";
    // ascii is 16 bytes long, so every bad offset counts from 16. "ab" puts the surrogate at 18,
    // and "abcdefg" puts the lone byte at 23.
    const Case cases[] = {
        {ascii, std::nullopt},
        {ascii + "Gr\xc3\xbc\xc3\x9f" + ascii + "\xe2\x82\xac\xf0\x9f\x8e\xac", std::nullopt},
        {ascii + "\xc3", 16},                // cut short at the end
        {ascii + "\xc0\xaf", 16},            // overlong
        {ascii + "ab\xed\xa0\x80", 18},      // a surrogate
        {ascii + "abc\xf4\x90\x80\x80", 19}, // beyond U+10FFFF
        {ascii + "abcdefg\x80" + ascii, 23}, // a lone continuation byte
    };
    // For valid text the result is nullopt. Otherwise it is the offset of the first byte of the
    // bad sequence.
    for (const Case& c : cases) EXPECT_EQ(xmlerror::firstInvalidUtf8(c.text), c.bad) << c.text;
}

TEST(ProjectReader, DocumentTypeDeclarationIsRefusedInTheUsersLanguage) {
    const std::string text = fixture::replaced(referenceText(), "<quorvexProject>",
                                               "<!DOCTYPE quorvexProject><quorvexProject>");
    SprachModul::setLanguage("de");
    const LoadResult r = readProjectText(text, ProjectModel{});
    // The language is reset before the assertions, so it is restored even when one of them fails.
    SprachModul::setLanguage("default");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error.oneLine(), "Fehler beim Laden der Datei: line 2: Dokumenttyp-Deklarationen "
                                 "werden nicht unterstützt");
}
