// What a row's fields show and take, on the real widgets: the count typed into an emptied field,
// a locked row held at its maximum, the audio labels of unused tracks, and the audio menu's
// Blu-ray entries, which only a Blu-ray row may take.

#include "opensavefixture.h"

#include "engine/catalogues.h"
#include "presentation/rowpresentation.h"
#include "texts/sprachmodul.h"
#include "ui/editcontroller.h"

#include <QStandardItemModel>
#include <QUndoStack>
#include <QtTest>

using namespace editfixture;
using namespace opensavefixture;

namespace {

constexpr int kBD50 = 12;
constexpr int kBDH264 = 11;
constexpr int kDtsHdMa24500 = 53;

const QColor kWarning(0xD3, 0x00, 0x14);

// Whether entry k of a pop-up menu can be chosen.
bool entryEnabled(const QComboBox* menu, int k) {
    const auto* model = qobject_cast<const QStandardItemModel*>(menu->model());
    return model && model->item(k) && model->item(k)->isEnabled();
}

// The text colour of the average's value, in the colour group the row shows it in.
QColor averageColour(const RowParts& r) {
    const QPalette& p = r.averageEdit->palette();
    return p.color(r.averageEdit->isEnabled() ? QPalette::Active : QPalette::Disabled,
                   QPalette::Text);
}

} // namespace

class TestRowFields : public QObject {
    Q_OBJECT
  private:
    windowfixture::PrivateHome home_;

  private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        useScriptedDialogs();
    }
    void init() { script().reset(); }

    void emptiedCountTakesTheTypedDigits_data();
    void emptiedCountTakesTheTypedDigits();
    void lockedRowAboveItsMaximumShowsTheWarning();
    void unusedAudioTracksShowNothing();
    void bluRayEntriesOnlyForBluRayRows();
};

// Select all, Backspace, then the digits: the field shows what was typed, and "1" fills it only
// when it is committed (by Return, Tab or leaving it), by the count's rule.
void TestRowFields::emptiedCountTakesTheTypedDigits_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("commit"); // a key, or 0 for clicking elsewhere
    QTest::addColumn<QString>("committed");
    QTest::newRow("3, Return") << "3" << int(Qt::Key_Return) << "3";
    QTest::newRow("3, Tab") << "3" << int(Qt::Key_Tab) << "3";
    QTest::newRow("12, leaving") << "12" << 0 << "12";
    QTest::newRow("05: a leading zero reads as 1") << "05" << int(Qt::Key_Return) << "1";
    QTest::newRow("nothing, Tab") << "" << int(Qt::Key_Tab) << "1";
}

void TestRowFields::emptiedCountTakesTheTypedDigits() {
    QFETCH(QString, typed);
    QFETCH(int, commit);
    QFETCH(QString, committed);
    auto w = openWindow(2);
    QLineEdit* count = rowParts(*w, 0).count;
    typeInto(count, QStringLiteral("7"));
    QTest::keyClick(count, Qt::Key_Return);
    QCOMPARE(w->model().row(0).AnzahlVideo, 7);
    w->edits().clearHistory();

    focusField(count);
    QTest::keyClick(count, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(count, Qt::Key_Backspace);
    QCOMPARE(count->text(), QString());
    QTest::keyClicks(count, typed);
    QCOMPARE(count->text(), typed);
    if (commit)
        QTest::keyClick(count, Qt::Key(commit));
    else
        rowParts(*w, 1).name->setFocus(Qt::MouseFocusReason);
    QCOMPARE(count->text(), committed);
    QCOMPARE(w->model().row(0).EditFieldAnzahl, committed.toStdString());
    QCOMPARE(w->model().row(0).AnzahlVideo, committed.toInt());
    // The visit is one step, which gives the count back.
    QUndoStack* undo = w->edits().undoStack();
    QCOMPARE(undo->count(), 1);
    undo->undo();
    QCOMPARE(count->text(), QStringLiteral("7"));
}

// A locked row keeps its rate; when a raised data-rate headroom brings its maximum below it, the
// field shows the maximum in the warning colour and its help says why.
void TestRowFields::lockedRowAboveItsMaximumShowsTheWarning() {
    auto w = openWindow(2);
    EditController* edits = &w->edits();
    edits->apply(Edit::typed(EditKind::Duration, 0, "01:00:00"));
    edits->apply(Edit::typed(EditKind::Average, 0, "9"));
    const RowParts r = rowParts(*w, 0);
    QVERIFY(averageColour(r) != kWarning);
    QCOMPARE(r.average->helpText(), QString::fromStdString(SprachModul::WinEditFieldAvarage()));

    click(r.lock);
    QVERIFY(!w->model().row(0).ContentOpen);
    edits->apply(Edit::setting(EditKind::DataRateHeadroom, "1"));
    const Row& m = w->model().row(0);
    QVERIFY(m.display.averageHeldAtMaximum);
    QCOMPARE(r.average->text(), QString::fromStdString(m.display.EditFieldMaxDataRate));
    QVERIFY(r.average->warning());
    QCOMPARE(averageColour(r), kWarning);
    const QString help = r.average->helpText();
    QCOMPARE(help, QString::fromStdString(averageFieldHelp(m, '.')));
    QVERIFY(help.startsWith(QString::fromStdString(SprachModul::WinEditFieldAvarage() + "\n")));
    QVERIFY2(help.contains(QStringLiteral("9.00")), qPrintable(help));

    // A headroom that lets the kept rate through again ends the warning.
    edits->apply(Edit::setting(EditKind::DataRateHeadroom, "0"));
    QVERIFY(!r.average->warning());
    // The locked row's own grey.
    QCOMPARE(averageColour(r), r.panel->palette().color(QPalette::Disabled, QPalette::Text));
    QCOMPARE(r.average->text(), QStringLiteral("9.00"));
    QCOMPARE(r.average->helpText(), QString::fromStdString(SprachModul::WinEditFieldAvarage()));
}

// The labels show the catalogue's entry for each track, nothing for an unused one (which the
// file stores as "Not set"); the menu still offers the empty entry first.
void TestRowFields::unusedAudioTracksShowNothing() {
    for (const char* name : {"feature-film-dvd9.qvxproj", "feature-film-bd50.qvxproj"}) {
        auto w = openWindow();
        QVERIFY(openThroughMenu(*w, example(name)));
        const ProjectModel& m = w->model();
        int unused = 0;
        for (int i = 0; i < m.rowCount(); ++i) {
            w->revealRow(i);
            const RowParts r = rowParts(*w, i);
            for (int k = 1; k <= catalog::kAudioTracks; ++k) {
                const AudioTrack& t = m.row(i).audio(k);
                const QString shown = r.audio(k)->text();
                QVERIFY2(shown != QStringLiteral("Not set"), name);
                if (t.Index == 0) {
                    ++unused;
                    QCOMPARE(shown, QString());
                } else {
                    QCOMPARE(shown, QString::fromStdString(catalog::audioDisplayText(t.Index)));
                }
            }
        }
        QVERIFY(unused > 0);

        // The first unused track a menu can be served for shows the empty first entry.
        int row = -1, track = 0;
        for (int i = 0; i < m.rowCount() && row < 0; ++i)
            for (int k = 1; k <= catalog::kAudioTracks && row < 0; ++k)
                if (m.row(i).audio(k).Index == 0 && m.row(i).ContentOpen &&
                    rowParts(*w, i).audio(k)->isEnabled())
                    row = i, track = k;
        QVERIFY(row >= 0);
        w->revealRow(row);
        QComboBox* menu = windowParts(*w).audioMenu;
        hover(rowParts(*w, row).audio(track));
        QCOMPARE(menu->currentIndex(), 0);
        QCOMPARE(menu->itemText(0), QString());
        QVERIFY(entryEnabled(menu, 0));
    }
}

// On a BD-50, a BD H.264 row with DTS-HD MA 24500 may average 48 - 24.5 = 23.5 MBit/s; a DVD row
// lists the Blu-ray audio entries too, disabled.
void TestRowFields::bluRayEntriesOnlyForBluRayRows() {
    auto w = openWindow(2);
    choose(windowParts(*w).discType, windowParts(*w).discType->findText(QString::fromStdString(
                                         std::string(catalog::discType(kBD50).name))));
    QCOMPARE(w->model().DiscTypeID, kBD50);
    RowParts bd = rowParts(*w, 0);
    QComboBox* videoMenu = windowParts(*w).videoTypeMenu;
    QComboBox* audioMenu = windowParts(*w).audioMenu;
    chooseOver(bd.videoType, videoMenu, kBDH264);
    QCOMPARE(w->model().row(0).VideoTypeIndex, kBDH264);
    hover(bd.audio(1));
    for (int k = 0; k < catalog::kAudioFormatCount; ++k) QVERIFY(entryEnabled(audioMenu, k));
    chooseOver(bd.audio(1), audioMenu, kDtsHdMa24500);
    for (int k = 2; k <= catalog::kAudioTracks; ++k)
        if (w->model().row(0).audio(k).Index != 0) chooseOver(bd.audio(k), audioMenu, 0);
    QCOMPARE(w->model().row(0).audio(1).Index, kDtsHdMa24500);
    QCOMPARE(bd.audio(1)->text(), QString::fromStdString(catalog::audioDisplayText(kDtsHdMa24500)));
    QCOMPARE(bd.maxRate->text(), QStringLiteral("23.50"));

    // Row 1 is SD MPEG-2: the Blu-ray entries are listed but cannot be taken; the MPEG-1 entries
    // after them can.
    const RowParts dvd = rowParts(*w, 1);
    QCOMPARE(w->model().row(1).VideoTypeIndex, 1);
    hover(dvd.audio(1));
    QCOMPARE(audioMenu->count(), catalog::kAudioFormatCount);
    for (int k = 0; k < catalog::kAudioFormatCount; ++k)
        QCOMPARE(entryEnabled(audioMenu, k),
                 k < catalog::kFirstBluRayAudioFormat || k >= catalog::kFirstMpegAudioFormat);
    QCOMPARE(audioMenu->itemText(kDtsHdMa24500),
             QString::fromStdString(catalog::audioDisplayText(kDtsHdMa24500)));
    // A key that walks the menu passes over the Blu-ray entries: End stops at the last entry,
    // MPEG-1 384, and from MPEG-1 128 up comes the last DVD entry.
    const int before = w->model().row(1).audio(1).Index;
    QTest::keyClick(audioMenu, Qt::Key_End);
    QCOMPARE(w->model().row(1).audio(1).Index, catalog::kAudioFormatCount - 1);
    QVERIFY(w->model().row(1).audio(1).Index != before);
    for (int k = catalog::kAudioFormatCount - 1; k > catalog::kFirstMpegAudioFormat; --k)
        QTest::keyClick(audioMenu, Qt::Key_Up);
    QCOMPARE(w->model().row(1).audio(1).Index, catalog::kFirstMpegAudioFormat);
    QTest::keyClick(audioMenu, Qt::Key_Up);
    QCOMPARE(w->model().row(1).audio(1).Index, catalog::kFirstBluRayAudioFormat - 1);

    // Back over the Blu-ray row, every entry is open again.
    hover(bd.audio(1));
    QVERIFY(entryEnabled(audioMenu, kDtsHdMa24500));
}

int main(int argc, char** argv) {
    App app(argc, argv);
    TestRowFields t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_rowfields.moc"
