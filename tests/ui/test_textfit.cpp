// Every text of the window fits its control at the design size, in English and German, and a
// number that outgrows its label is set smaller rather than losing digits.

#include "app/app.h"
#include "engine/catalogues.h"
#include "engine/edit.h"
#include "texts/sprachmodul.h"
#include "ui/dialogs/recoverdialog.h"
#include "ui/editcontroller.h"
#include "ui/preferences/prefswindow.h"
#include "ui/window1.h"

#include "editfixture.h"
#include "textroom.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QListWidget>
#include <QtTest>

#include <functional>
#include <memory>

using namespace editfixture;

namespace {

// The German texts for the windows a test opens, English again when it ends.
struct Language {
    explicit Language(const QString& code) { SprachModul::setLanguage(code.toStdString()); }
    ~Language() { SprachModul::setLanguage("default"); }
};

QString joined(const QStringList& list) {
    return list.join(QStringLiteral("\n  "));
}

// The number labels of the window: the totals, the utilisation and the shown rows' megabits.
std::vector<QLabel*> numberLabels(Window1& w) {
    const WindowParts p = windowParts(w);
    std::vector<QLabel*> labels = {p.utilisation, p.breakUtilisation, p.usableGb,  p.usableMb,
                                   p.usableMbit,  p.capacityMbit,     p.capacityGb};
    for (const char* kind : {"headroom", "stillMenu", "motionMenu", "transition", "video", "audio",
                             "subpicture", "slideshow", "rom", "used", "free"})
        for (const char* unit : {"Mbit", "Mb", "Gb"})
            labels.push_back(totalsLabel(
                w, qPrintable(
                       QStringLiteral("%1%2Label").arg(QLatin1String(kind), QLatin1String(unit)))));
    for (int i = 0; i < 3; ++i) {
        const RowParts r = rowParts(w, i);
        labels.insert(labels.end(), {r.videoTrack, r.audioTrack, r.subsTrack, r.totalTrack});
    }
    return labels;
}

using Setup = std::function<void(EditController&, int rows)>;

// Every row a 1080i HD video with the most of everything a row can hold.
// The widest DVD audio entry, PCM 6144 kBit/s.
constexpr int kPcm6144 = 26;

void fillEveryRowToTheBrim(EditController& c, int rows) {
    c.apply(Edit::discType(0));
    for (int i = 0; i < rows; ++i) {
        c.apply(Edit::choice(EditKind::VideoType, i, 8));
        c.apply(Edit::typed(EditKind::Count, i, "99999"));
        c.apply(Edit::typed(EditKind::Duration, i, "99:59:59"));
        c.apply(Edit::typed(EditKind::Average, i, "29.4"));
        c.apply(Edit::choice(EditKind::Angles, i, catalog::kMaxAngles));
        c.apply(Edit::choice(EditKind::Subpictures, i, catalog::kMaxSubpictures));
        for (int k = 1; k <= catalog::kAudioTracks; ++k) c.apply(Edit::audio(i, k, kPcm6144));
    }
}

} // namespace

class TestTextFit : public QObject {
    Q_OBJECT
  private:
    windowfixture::PrivateHome home_;

  private slots:
    void initTestCase() { QVERIFY(home_.isValid()); }

    // A number too wide for its label is set in a smaller cut (or has a wider label): the text
    // shown is the engine's, with every digit, and it fits.
    void numbersKeepEveryDigit_data() {
        QTest::addColumn<int>("maxIndex");
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("utilisation");
        QTest::newRow("DVD-1, one HD row x10 for 2 h at 29.4")
            << 19 << Setup([](EditController& c, int) {
                   c.apply(Edit::discType(0));
                   c.apply(Edit::choice(EditKind::VideoType, 0, 8));
                   c.apply(Edit::typed(EditKind::Count, 0, "10"));
                   c.apply(Edit::typed(EditKind::Duration, 0, "02:00:00"));
                   c.apply(Edit::typed(EditKind::Average, 0, "29.4"));
               })
            << "18127.29 % ";
        QTest::newRow("a hundred rows filled to the brim")
            << 99 << Setup(fillEveryRowToTheBrim) << QString();
        QTest::newRow("HD-30 without headroom") << 19 << Setup([](EditController& c, int) {
            c.apply(Edit::discType(10));
            c.apply(Edit::setting(EditKind::DiscHeadroomPercent, "0"));
        }) << ".00 % ";
    }

    void numbersKeepEveryDigit() {
        QFETCH(int, maxIndex);
        QFETCH(Setup, setup);
        QFETCH(QString, utilisation);
        auto w = editfixture::openWindow(maxIndex);
        setup(w->edits(), maxIndex + 1);
        const ProjectModel& m = w->model();
        if (!utilisation.isEmpty()) QCOMPARE(windowParts(*w).utilisation->text(), utilisation);
        QCOMPARE(windowParts(*w).utilisation->text().toStdString(), m.summary.utilisationText);
        QCOMPARE(windowParts(*w).breakUtilisation->text().toStdString(), m.summary.utilisationText);
        QCOMPARE(totalsLabel(*w, "usedMbitLabel")->text().toStdString(), m.summary.usedLabels.mbit);
        QCOMPARE(rowParts(*w, 0).totalTrack->text().toStdString(),
                 m.row(0).display.StaticTextTotalTrackValue);
        QStringList cut;
        for (QLabel* l : numberLabels(*w)) {
            const int width = textroom::textWidth(l->font(), l->text());
            if (width > textroom::room(l))
                cut << QStringLiteral("%1: \"%2\" (%3 > %4)")
                           .arg(l->objectName(), l->text())
                           .arg(width)
                           .arg(textroom::room(l));
        }
        // Whatever else the window shows then fits too.
        cut << textroom::misfits(content(*w));
        QVERIFY2(cut.isEmpty(), qPrintable(joined(cut)));
    }

    // Every text of the window, every disc type's capacities, every item of every pop-up menu
    // and every content type, video type and audio format on a row's labels fit their controls.
    void everyTextFitsItsControl_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "default";
        QTest::newRow("German") << "de";
    }

    void everyTextFitsItsControl() {
        QFETCH(QString, language);
        const Language lang(language);
        auto w = editfixture::openWindow();
        EditController& c = w->edits();
        QStringList cut;
        const auto check = [&](const QWidget* root, const QString& state) {
            for (const QString& s : textroom::misfits(root)) cut << state + ": " + s;
        };
        check(content(*w), QStringLiteral("new project"));
        // Parked, the floating pop-ups lie wholly out of view, however wide they are.
        const WindowParts p = windowParts(*w);
        for (const QComboBox* menu : {p.contentTypeMenu, p.videoTypeMenu, p.audioMenu})
            QVERIFY2(menu->geometry().right() < 0, qPrintable(menu->objectName()));
        for (int d = 0; d < catalog::kDiscTypeCount; ++d) {
            c.apply(Edit::discType(d));
            const QString state = QStringLiteral("disc %1").arg(d);
            check(part(w.get(), QStringLiteral("discTypeGroup")), state);
            check(part(w.get(), QStringLiteral("discHeadroomGroup")), state);
            // The two capacities keep a clear gap between them.
            const int mbitEnd = p.capacityMbit->x() +
                                textroom::textWidth(p.capacityMbit->font(), p.capacityMbit->text());
            const int gigabyteStart =
                p.capacityGb->geometry().right() + 1 -
                textroom::textWidth(p.capacityGb->font(), p.capacityGb->text());
            if (gigabyteStart - mbitEnd < 8)
                cut << state + QStringLiteral(": \"%1\" runs into \"%2\"")
                                   .arg(p.capacityMbit->text(), p.capacityGb->text());
        }
        c.apply(Edit::setting(EditKind::DiscHeadroomPercent, "99.99"));
        check(content(*w), QStringLiteral("HD-30 with the most headroom"));

        const AssetRow* r = row(*w, 0);
        for (bool pal : {true, false}) {
            c.apply(Edit::check(EditKind::TVStandard, -1, pal));
            for (int k = 0; k < catalog::kVideoTypeCount; ++k) {
                if (catalog::isVideoSeparator(k)) continue;
                c.apply(Edit::choice(EditKind::VideoType, 0, k));
                check(r, QStringLiteral("video type %1 (PAL %2)").arg(k).arg(pal));
            }
        }
        for (int k = 0; k < catalog::kAudioFormatCount; ++k) {
            c.apply(Edit::audio(0, 1, k));
            c.apply(Edit::audio(0, 8, k));
            check(r, QStringLiteral("audio %1").arg(k));
        }
        for (int k = 0; k < catalog::kContentTypeCount; ++k) {
            c.apply(Edit::choice(EditKind::ContentType, 0, k));
            check(r, QStringLiteral("content type %1").arg(k));
        }
        QVERIFY2(cut.isEmpty(), qPrintable(joined(cut)));
    }

    // The pages of the preferences window in both languages: captions, paragraphs and buttons.
    void preferencesPagesFit_data() { everyTextFitsItsControl_data(); }
    void preferencesPagesFit() {
        QFETCH(QString, language);
        const Language lang(language);
        auto w = editfixture::openWindow();
        PrefsWindow* prefs =
            PrefsWindow::open(w->document(), w->decimalSeparator(), w->prefsState(), w.get());
        QVERIFY(prefs);
        const QStringList cut = textroom::misfits(prefs);
        prefs->close();
        QVERIFY2(cut.isEmpty(), qPrintable(joined(cut)));
    }

    // The dialogs of the window's commands show their texts whole in both languages.
    void dialogTextsFit_data() { everyTextFitsItsControl_data(); }
    void dialogTextsFit() {
        QFETCH(QString, language);
        const Language lang(language);
        auto w = editfixture::openWindow();
        const recovery::CopyInfo copy{
            QStringLiteral("id"), QStringLiteral("/films/feature-film-dvd9.qvxproj"),
            QStringLiteral("feature-film-dvd9.qvxproj"), QDateTime::currentDateTimeUtc(),
            QStringLiteral("Feature Film")};
        RecoverDialog recover(w.get(), {copy, copy});
        recover.show();
        QVERIFY(QTest::qWaitForWindowExposed(&recover));
        const QStringList cut = textroom::misfits(&recover);
        QVERIFY2(cut.isEmpty(), qPrintable(joined(cut)));
        // The list shows each copy's line whole.
        auto* list = part<QListWidget>(&recover, QStringLiteral("copyList"));
        QVERIFY2(textroom::textWidth(list->font(), list->item(0)->text()) + 8 <=
                     list->viewport()->width(),
                 qPrintable(list->item(0)->text()));
    }

    // The open list of a pop-up menu is wide enough for its items.
    void openListsShowWholeItems() {
        auto w = editfixture::openWindow();
        const WindowParts p = windowParts(*w);
        for (QComboBox* box : {p.discType, p.contentTypeMenu, p.videoTypeMenu, p.audioMenu,
                               rowParts(*w, 0).subpictures}) {
            if (box->x() < 0) box->move(300, 300);
            box->show();
            box->showPopup();
            QAbstractItemView* view = box->view();
            QTRY_VERIFY(view->isVisible());
            for (int i = 0; i < box->count(); ++i) {
                const QString t = box->itemText(i);
                const QRect item = view->visualRect(box->model()->index(i, 0));
                QVERIFY2(textroom::textWidth(view->font(), t) + 6 <= item.width(),
                         qPrintable(box->objectName() + ": " + t));
            }
            box->hidePopup();
            QTRY_VERIFY(!view->isVisible());
        }
    }
};

int main(int argc, char** argv) {
    App app(argc, argv);
    TestTextFit t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_textfit.moc"
