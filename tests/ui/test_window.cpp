// The calculation window, driven headless: what a new project shows, where rows and groups go
// for the scroll bars and the window's size, the row backgrounds and the usage bar.

#include "engine/edit.h"
#include "engine/projectmodel.h"
#include "pictures/pictures.h"
#include "texts/sprachmodul.h"
#include "ui/assetrow.h"
#include "ui/doubleclick.h"
#include "ui/editcontroller.h"
#include "ui/picturecanvas.h"
#include "ui/window1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEnterEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <memory>

namespace {

// A window as the tests want it: no screen fit, the given row count, no preferences file.
std::unique_ptr<Window1> makeWindow(int maxIndex = 19) {
    Window1::Options o;
    o.fitToScreen = false;
    o.readPreferences = false;
    o.preferences.maxIndex = maxIndex;
    auto w = std::make_unique<Window1>(std::move(o));
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->resizeContent(1142, 750);
    return w;
}

QString text(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    return {};
}

template <typename T = QWidget> T* child(const QWidget* parent, const char* name) {
    auto* c = parent->findChild<T*>(QString::fromLatin1(name));
    if (!c) qFatal("no control %s", name);
    return c;
}

} // namespace

class TestWindow : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir config_;

  private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
        SprachModul::setLanguage("default");
    }

    void newProjectShowsTwentyNamedRowsAndTheDvd5Totals() {
        auto w = makeWindow();
        QCOMPARE(w->rowCount(), 20);
        QCOMPARE(w->windowTitle(), QStringLiteral("Empty Calculation"));
        for (int i = 0; i < 20; ++i) {
            const AssetRow* r = w->row(i);
            QCOMPARE(r->EditFieldName->text(), QStringLiteral("Name %1").arg(i + 1));
            QCOMPARE(r->EditFieldAnzahl->text(), QStringLiteral("1"));
            QCOMPARE(r->STContentType->text(), QStringLiteral("Video"));
            QCOMPARE(r->STVideoType->text(), QStringLiteral("SD MPEG-2 720 x 576"));
            QCOMPARE(r->EditFieldMinute->text(), QStringLiteral("00:00:00"));
            QCOMPARE(r->EditFieldAvarage->text(), QStringLiteral("9.80"));
            QCOMPARE(r->EditFieldMaxDataRate->text(), QStringLiteral("9.80"));
            QCOMPARE(r->StaticTextTotalTrackValue->text(), QStringLiteral(".00 MBit"));
            QCOMPARE(r->PopupAngles->currentText(), QStringLiteral("1"));
            QVERIFY(r->CanvasAchtung->isHidden());
            QVERIFY(r->CanvasStop4zu3->isHidden());
            QVERIFY(r->CheckBoxLayerBreak->isHidden());
            // A new video row: one angle, so the mixed-angle controls are off.
            QVERIFY(!r->CheckBoxMixedAngle->isEnabled());
            QVERIFY(!r->EditFieldMinuteMixedAngle->isEnabled());
        }
        QCOMPARE(text(child(w->content(), "STTotalGesamtMBit")), QStringLiteral("1504.00 MBit"));
        QCOMPARE(text(child(w->content(), "STTotalGesamtMB")), QStringLiteral("188.00 MB"));
        QCOMPARE(text(child(w->content(), "STTotalGesamtGB")), QStringLiteral(".18 GB"));
        QCOMPARE(text(child(w->content(), "STTotalFreiMBit")), QStringLiteral("36096.00 MBit"));
        QCOMPARE(text(child(w->content(), "STTotalHeadroomMBit")), QStringLiteral("1504.00 MBit"));
        QCOMPARE(w->STAuslastungProzent->text(), QStringLiteral("4.00 % "));
        QCOMPARE(w->STAuslastungProzent2->text(), QStringLiteral("4.00 % "));
        for (QLabel* l : {w->usedLabels[0], w->usedLabels[2], w->freeLabels[0], w->freeLabels[1]})
            QCOMPARE(l->palette().color(QPalette::WindowText), QColor(0x00, 0x6E, 0x14));

        // The settings bands: DVD-5 with the default headroom.
        QCOMPARE(w->DiscTypePopUp->currentIndex(), 4);
        QCOMPARE(w->STMaxMbit->text(), QStringLiteral("max: 37600 MBit"));
        QCOMPARE(w->STMaxGigabyte->text(), QStringLiteral("max: 4.377 GB"));
        QCOMPARE(w->DiscHeadroomProzent->text(), QStringLiteral("4.00"));
        QCOMPARE(w->STnutzbarMbit->text(), QStringLiteral("36096.00 MBit"));
        QCOMPARE(w->STnutzbarMB->text(), QStringLiteral("4512.00 MB"));
        QCOMPARE(w->STNutzbarGB->text(), QStringLiteral("4.20 GB"));
        QVERIFY(w->CheckBoxPAL->isChecked());
        QVERIFY(!w->CheckBoxNTSC->isChecked());
        QVERIFY(!w->GroupBoxROMData2->isEnabled());
        QCOMPARE(w->SliderRomData2->picture(), std::string("SliderScalaINAKTIV"));
        // The disc headroom knob stands at 4 % of its track: 36 + (159 + 1 - 10) / 100 * 4.
        QCOMPARE(w->KnobHeadroomDisc->mapTo(w->content(), QPoint()).x(), 42);
        QVERIFY(w->GroupBoxLayerbreak->isHidden());
        // The headroom segment: 4 % of the 880 px disc.
        QCOMPARE(w->segmentCanvas[0]->geometry(), QRect(20, 48, 35, 29));
        QVERIFY(w->segmentCanvas[4]->isHidden());
    }

    void floatingPopupsAreParkedAndComeOverAnUnlockedRowsLabel() {
        auto w = makeWindow();
        for (QComboBox* c : {w->PopupContentType, w->PopUpVideoType, w->PopUpAudioType})
            QCOMPARE(c->pos(), QPoint(-180, 0));
        QCOMPARE(w->PopupContentType->count(), 5);
        QCOMPARE(w->PopupContentType->itemText(4), QStringLiteral("Transition"));

        AssetRow* r = w->row(1);
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(r->audioLabel(6), &enter);
        QCOMPARE(w->PopUpAudioType->pos(), r->audioLabel(6)->mapTo(w->content(), QPoint(-7, 0)));
        QCOMPARE(w->PopUpAudioType->currentIndex(), 0);
        w->placeRows();
        QCOMPARE(w->PopUpAudioType->pos(), QPoint(-180, 0));

        // A locked row gets no pop-up.
        w->model().row(1).ContentOpen = false;
        w->showRow(1);
        QApplication::sendEvent(r->STContentType, &enter);
        QCOMPARE(w->PopupContentType->pos(), QPoint(-180, 0));
    }

    void rowPlacementFollowsTheVerticalScrollBar() {
        auto w = makeWindow();
        QCOMPARE(w->ScrollBarVertical->minimum(), 1);
        QCOMPARE(w->ScrollBarVertical->maximum(), 18); // maxIndex + 2 - 3 rows
        struct Case {
            int v;
            int firstVisible;
        };
        for (const Case c : {Case{1, 0}, Case{5, 4}, Case{18, 17}}) {
            w->ScrollBarVertical->setValue(c.v);
            for (int i = 0; i < w->rowCount(); ++i) {
                QCOMPARE(w->row(i)->y(), 320 + 100 * (i - c.v));
                const bool visible = i >= c.firstVisible && i < c.firstVisible + 3;
                QCOMPARE(!w->row(i)->isHidden(), visible);
            }
        }
    }

    // A long project opens with only the rows in view built; the others are built in their
    // order once the window has painted, or at once when one of them is wanted. However late a
    // row is built, it stands where the scroll bars put it and shows the project as it is then.
    void rowsAreBuiltWhenNeeded() {
        auto w = makeWindow(99);
        QCOMPARE(w->rowCount(), 100);
        QCOMPARE(w->builtRowCount(), 3);
        QVERIFY(!w->builtRow(3));

        // A row edited before it was built shows the edit, and so does an undone one.
        QVERIFY(w->editController()->apply(Edit::typed(EditKind::Name, 80, "Bonus")));
        QVERIFY(w->editController()->apply(Edit::typed(EditKind::Count, 60, "4")));
        QVERIFY(w->editController()->apply(Edit::typed(EditKind::Name, 40, "Gone")));
        w->editController()->undoStack()->undo();
        QCOMPARE(w->builtRowCount(), 3);
        QCOMPARE(w->row(40)->EditFieldName->text(), QStringLiteral("Name 41"));
        QCOMPARE(w->builtRowCount(), 41);
        QVERIFY(w->row(40)->isHidden());

        // Scrolled to the end before the rest is built: the rows in view come at once.
        w->ScrollBarVertical->setValue(w->ScrollBarVertical->maximum());
        QCOMPARE(w->builtRowCount(), 100);
        for (int i : {97, 98, 99}) QVERIFY(!w->row(i)->isHidden());
        QCOMPARE(w->row(99)->y(), 420);
        QCOMPARE(w->row(99)->x(), 20);
        QCOMPARE(w->row(80)->EditFieldName->text(), QStringLiteral("Bonus"));
        QCOMPARE(w->row(60)->EditFieldAnzahl->text(), QStringLiteral("4"));

        // A row built while the window is inactive looks inactive like the others.
        auto inactive = makeWindow(99);
        inactive->windowDeactivated();
        QCOMPARE(inactive->row(50)->backdrop(), std::string("BackDunkelAllInAktivEN"));
        inactive->windowActivated();
        QCOMPARE(inactive->row(51)->backdrop(), std::string("BackHellAllAktivEN"));

        // Shown, a fresh window builds the rest by itself, each row in its place.
        auto shown = makeWindow(99);
        shown->ScrollBarWaagerecht->setValue(0);
        shown->resizeContent(900, 750);
        shown->ScrollBarWaagerecht->setValue(20);
        shown->show();
        QTRY_COMPARE(shown->builtRowCount(), 100);
        for (int i = 0; i < 100; ++i) {
            const AssetRow* r = shown->builtRow(i);
            QCOMPARE(r->index(), i);
            QCOMPARE(r->pos(), QPoint(20 - 20, 320 + 100 * (i - 1)));
            QCOMPARE(r->isHidden(), i >= 3);
            QCOMPARE(r->EditFieldName->text(), QStringLiteral("Name %1").arg(i + 1));
            QCOMPARE(r->backdrop(),
                     std::string(i % 2 ? "BackHellAllAktivEN" : "BackDunkelAllAktivEN"));
        }
    }

    void rowAreaFollowsTheHeight() {
        struct Case {
            int height;
            int rows, bottomLine, rowScrollBar, scrollBarHeight, coverHeight, maximum;
        };
        auto w = makeWindow();
        for (const Case c :
             {Case{849, 3, 520, 521, 301, 318, 18}, Case{850, 4, 620, 621, 401, 418, 17},
              Case{650, 2, 420, 421, 201, 218, 19}, Case{649, 1, 320, 321, 101, 118, 20}}) {
            w->resizeContent(1142, c.height);
            QCOMPARE(w->content()->height(), c.height);
            QCOMPARE(w->StrichWaagerechtUnten->y(), c.bottomLine);
            QCOMPARE(w->ScrollBarWaagerecht->y(), c.rowScrollBar);
            QCOMPARE(w->ScrollBarVertical->height(), c.scrollBarHeight);
            QCOMPARE(w->AbdeckungLinks->height(), c.coverHeight);
            QCOMPARE(w->AbdeckungRechts->height(), c.coverHeight);
            QCOMPARE(w->ScrollBarVertical->maximum(), c.maximum);
            int shown = 0;
            for (int i = 0; i < w->rowCount(); ++i) shown += w->row(i)->isHidden() ? 0 : 1;
            QCOMPARE(shown, c.rows);
            // Bottom-anchored controls keep their distance from the bottom edge.
            QCOMPARE(w->GroupBoxTotal->y(), c.height - 202);
            QCOMPARE(w->BBTabFakeTotal->y(), c.height - 203);
            QCOMPARE(w->GlobalScrollBarWaagerecht->y(), c.height - 15);
        }
        QVERIFY(!Window1::rowAreaForHeight(549).has_value());
        QCOMPARE(Window1::rowAreaForHeight(550)->rows, 1);
    }

    void aSingleRowStandsAtTheTopWhateverTheHeight() {
        auto w = makeWindow(0);
        w->resizeContent(1142, 750);
        QCOMPARE(w->ScrollBarVertical->value(), 1);
        QCOMPARE(w->row(0)->y(), 220);
        QVERIFY(!w->row(0)->isHidden());
    }

    void scrollBarsFollowTheWidth() {
        auto w = makeWindow();
        w->resizeContent(1142, 750);
        QVERIFY(w->ScrollBarWaagerecht->isHidden());
        QVERIFY(w->GlobalScrollBarWaagerecht->isHidden());
        QCOMPARE(w->AbdeckungRechts->x(), 1106);
        QCOMPARE(w->ScrollBarVertical->x(), 1107);

        w->resizeContent(1141, 750);
        QVERIFY(!w->ScrollBarWaagerecht->isHidden());
        QVERIFY(!w->GlobalScrollBarWaagerecht->isHidden());
        QCOMPARE(w->ScrollBarWaagerecht->width(), 1141 - 54);
        QCOMPARE(w->GlobalScrollBarWaagerecht->width(), 1141 - 40);
        QCOMPARE(w->ScrollBarWaagerecht->maximum(), 1);
        QCOMPARE(w->GlobalScrollBarWaagerecht->maximum(), 1);
        QCOMPARE(w->AbdeckungRechts->x(), 1141 - 36);
        QCOMPARE(w->StrichSenkrechtRechts->x(), 1141 - 35);

        w->resizeContent(720, 750);
        QCOMPARE(w->ScrollBarWaagerecht->maximum(), 422);
        w->ScrollBarWaagerecht->setValue(100);
        QCOMPARE(w->CanvasHeadline->x(), 19 - 100);
        QCOMPARE(w->row(7)->x(), 20 - 100);
        QCOMPARE(w->GroupBoxTotal->x(), 20); // rows only
        w->GlobalScrollBarWaagerecht->setValue(400);
        QCOMPARE(w->GroupBoxTotal->x(), 20 - 400);
        QCOMPARE(w->GroupBox1->x(), 930 - 400);
        QCOMPARE(w->BBTabFakeLayerbreak->x(), 479 - 400);
        QCOMPARE(w->row(7)->x(), 20 - 100); // groups only
    }

    void screenFitShrinksToTheAvailableArea() {
        // The offscreen platform's screen is 800 x 600: narrower than 1302 and lower than 816.
        Window1::Options o;
        o.readPreferences = false;
        Window1 w(std::move(o));
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(w.content()->width(),
                 std::clamp(a.width() - a.left() - 80, Window1::kMinWidth, Window1::kMaxWidth));
        QCOMPARE(w.content()->height(),
                 std::clamp(a.height() - a.top() - 100, Window1::kMinHeight, Window1::kMaxHeight));
    }

    void lockedAndNoVideoRowsLookInactiveAndDeactivationDarkensAll() {
        auto w = makeWindow();
        QCOMPARE(w->row(0)->backdrop(), std::string("BackDunkelAllAktivEN"));
        QCOMPARE(w->row(1)->backdrop(), std::string("BackHellAllAktivEN"));
        w->model().row(2).ContentOpen = false;
        w->model().row(3).ContentOpen = false;
        w->model().row(5).ContentTypeIndex = 1;
        w->model().row(6).VideoTypeBez = "No Video";
        w->SetBackdrop();
        QCOMPARE(w->row(2)->backdrop(), std::string("BackDunkelAllInAktivEN"));
        QCOMPARE(w->row(3)->backdrop(), std::string("BackHellAllInAktivEN"));
        QCOMPARE(w->row(5)->backdrop(), std::string("BackMenuHellAllAktivEN"));
        QCOMPARE(w->row(6)->backdrop(), std::string("BackDunkelAllInAktivEN"));

        w->PopUpVideoType->move(100, 300);
        w->windowDeactivated();
        QCOMPARE(w->PopUpVideoType->pos(), QPoint(-180, 0));
        for (int i = 0; i < w->rowCount(); ++i)
            QCOMPARE(w->row(i)->backdrop(), std::string("BackDunkelAllInAktivEN"));
        w->windowActivated();
        QCOMPARE(w->row(1)->backdrop(), std::string("BackHellAllAktivEN"));
        QCOMPARE(w->row(3)->backdrop(), std::string("BackHellAllInAktivEN"));
    }

    void germanRowsUseTheGermanPanels() {
        SprachModul::setLanguage("de");
        auto w = makeWindow();
        QCOMPARE(w->row(0)->backdrop(), std::string("BackDunkelAllAktiv"));
        QCOMPARE(w->row(1)->backdrop(), std::string("BackHellAllAktiv"));
        w->windowDeactivated();
        QCOMPARE(w->row(1)->backdrop(), std::string("BackDunkelAllInAktiv"));
        // The German panel is a different picture from the English one (its captions).
        QVERIFY(Pictures::image("BackDunkelAllAktiv") != Pictures::image("BackDunkelAllAktivEN"));
        SprachModul::setLanguage("default");
    }

    void overfullDiscCutsTheBarAtTheEndOfTheOverflowArea() {
        auto w = makeWindow();
        ProjectModel& m = w->model();
        // 9.8 MBit/s for 36000 s: far beyond a DVD-5
        w->editController()->apply(Edit::typed(EditKind::Duration, 0, "10:00:00"));
        // Group coordinates are window coordinates less the group's origin (20, 548).
        const int headroom = 35; // round(880 / 100 * 4)
        const int videoLeft = 40 + headroom;
        const double videoMbit = m.row(0).myContentMBitVideo;
        const int uncut = static_cast<int>(std::lround(880.0 / 100 * (videoMbit / 37600 * 100)));
        QCOMPARE(w->segmentCanvas[4]->geometry(), QRect(videoLeft - 20, 48, 1040 - videoLeft, 29));
        QVERIFY(!w->segmentCanvas[4]->isHidden());
        QCOMPARE(w->Linie[8]->x(), videoLeft - 20);
        QCOMPARE(w->Linie[9]->x(), videoLeft + uncut - 20); // where the uncut segment would end
        QCOMPARE(w->LinieLast->x(), 919 - 20);
        for (QLabel* l : {w->usedLabels[0], w->freeLabels[0], w->freeLabels[2]})
            QCOMPARE(l->palette().color(QPalette::WindowText), QColor(0xD3, 0x00, 0x14));
        QCOMPARE(w->row(0)->EditFieldMinute->text(), QStringLiteral("10:00:00"));
    }

    // Eight-digit totals of a badly overfull disc stay inside their columns.
    void hugeTotalsStayInsideTheirColumns() {
        auto w = makeWindow();
        ProjectModel& m = w->model();
        for (int i = 0; i < 3; ++i) {
            w->editController()->apply(Edit::typed(EditKind::Count, i, "9"));
            w->editController()->apply(Edit::typed(EditKind::Duration, i, "99:00:00"));
        }
        QVERIFY(m.summary.used > 1e7);
        std::vector<QLabel*> labels;
        for (std::size_t k = 0; k < 9; ++k)
            labels.insert(labels.end(), {w->totalMBit[k], w->totalMB[k], w->totalGB[k]});
        for (std::size_t u = 0; u < 3; ++u)
            labels.insert(labels.end(), {w->usedLabels[u], w->freeLabels[u]});
        for (QLabel* l : labels) {
            const int textWidth = QFontMetrics(l->font()).horizontalAdvance(l->text());
            QVERIFY2(textWidth <= l->width() - 8, qPrintable(l->objectName() + ": " + l->text()));
        }
        QCOMPARE(w->freeLabels[0]->text().toStdString(), m.summary.freeLabels.mbit);
        // The row's own megabit labels shrink the same way instead of clipping digits.
        for (QLabel* l :
             {w->row(0)->StaticTextVideoTrackValue, w->row(0)->StaticTextTotalTrackValue}) {
            const int textWidth = QFontMetrics(l->font()).horizontalAdvance(l->text());
            QVERIFY2(textWidth <= l->width(), qPrintable(l->objectName() + ": " + l->text()));
        }
        QCOMPARE(w->row(0)->StaticTextTotalTrackValue->text().toStdString(),
                 m.row(0).display.StaticTextTotalTrackValue);
    }

    void helpTextsFollowTheContentTypeOnEntry() {
        auto w = makeWindow();
        AssetRow* r = w->row(0);
        QCOMPARE(r->CanvasStop4zu3->toolTip(),
                 QString::fromUtf8("STOP!\nDie 1Gigabyte-Grenze für Menüs ist überschritten!\n"
                                   "Überprüfen sie Ihre Menü-Eigenschaften."));
        QCOMPARE(r->CheckBoxPanScan->toolTip(), QStringLiteral("Pan/Scan"));
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(r->EditFieldAnzahl, &enter);
        QCOMPARE(r->EditFieldAnzahl->toolTip().toStdString(), SprachModul::helpCountVideo());
        QApplication::sendEvent(r->DCCanvMixedAngle, &enter);
        const QString videoMixed = r->EditFieldMinuteMixedAngle->toolTip();
        QVERIFY(videoMixed.endsWith(QStringLiteral(" Video-Streams V2 - V8")));

        w->editController()->apply(Edit::choice(EditKind::ContentType, 0, 2)); // Still-Menu
        QApplication::sendEvent(r->EditFieldAnzahl, &enter);
        QCOMPARE(r->EditFieldAnzahl->toolTip().toStdString(), SprachModul::helpCountStillMenu());
        QApplication::sendEvent(r->DCCanvMinute, &enter);
        QVERIFY(
            r->EditFieldMinute->toolTip().endsWith(QString::fromUtf8("Audio-Stream A1 pro Menü")));
        QApplication::sendEvent(r->DCCanvMixedAngle, &enter);
        QCOMPARE(r->EditFieldMinuteMixedAngle->toolTip(), videoMixed); // kept
    }

    void preferencesFileSetsTheRowCount() {
        // The first window creates the file with the defaults; a second one reads it back.
        QTemporaryDir dir;
        qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
        Window1::Options o;
        o.fitToScreen = false;
        {
            Window1 first(o);
            first.setAttribute(Qt::WA_DeleteOnClose, false);
            QCOMPARE(first.rowCount(), 20);
        }
        QFile file(dir.path() + QStringLiteral("/quorvex/com.quorvexDefault.pref"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray xml = file.readAll();
        file.close();
        QVERIFY(xml.contains("<PrefContentRows>19</PrefContentRows>"));
        xml.replace("<PrefContentRows>19</PrefContentRows>",
                    "<PrefContentRows>6</PrefContentRows>");
        xml.replace("<PrefDiscHeadroom>4</PrefDiscHeadroom>",
                    "<PrefDiscHeadroom>10</PrefDiscHeadroom>");
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(xml);
        file.close();
        Window1 second(o);
        second.setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(second.rowCount(), 7);
        QCOMPARE(second.DiscHeadroomProzent->text(), QStringLiteral("10.00"));
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
    }

    void unreadablePreferencesAreReportedAndTheDefaultsUsed() {
        QTemporaryDir dir;
        qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("quorvex")));
        QFile file(dir.path() + QStringLiteral("/quorvex/com.quorvexDefault.pref"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<Prefs><Version>0.5.2</Version><PrefDisctype");
        file.close();
        QString shown;
        QTimer::singleShot(0, [&shown] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box);
            for (QLabel* l : box->findChildren<QLabel*>()) shown += l->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        Window1::Options o;
        o.fitToScreen = false;
        Window1 w(o);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        QVERIFY(shown.contains(QStringLiteral("Error while reading Preferences.")));
        QCOMPARE(w.rowCount(), 20);
        QCOMPARE(w.STnutzbarMbit->text(), QStringLiteral("36096.00 MBit"));
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
    }

    void picturesExistAtTheirSizesWithTransparency() {
        struct Case {
            const char* name;
            int w, h;
            bool transparent;
        };
        for (const Case c :
             {Case{"BackDunkelAllAktivEN", 1086, 100, false},
              Case{"BackMenuHellAllAktiv", 1086, 100, false},
              Case{"Leiste_1104x17", 1104, 20, false}, Case{"BackDragField76", 76, 20, true},
              Case{"PfeilLinks", 15, 16, true}, Case{"SliderScala", 159, 17, true},
              Case{"SliderKnobOFF", 10, 16, true}, Case{"schloss_small_zu", 12, 13, true},
              Case{"Licht_ON", 12, 12, true}, Case{"Achtung_01", 12, 12, true},
              Case{"STOP_01", 12, 12, true}, Case{"icon_PanScan_OFF", 22, 17, true},
              Case{"Logo_240x240", 240, 240, true}, Case{"Logo_48x48_vor_grau", 48, 48, false}}) {
            const QImage img = Pictures::image(c.name);
            QVERIFY2(!img.isNull(), c.name);
            QCOMPARE(img.size(), QSize(c.w, c.h));
            QCOMPARE(qAlpha(img.pixel(0, 0)) == 0, c.transparent);
        }
        QVERIFY(Pictures::get("no such picture").isNull());
        // Every picture the window names can be painted.
        for (const std::string& name : Pictures::names()) QVERIFY(!Pictures::image(name).isNull());
        // The cache hands out the same pixmap each time.
        QCOMPARE(&Pictures::get("Spur_GRUEN"), &Pictures::get("Spur_GRUEN"));
    }
};

QTEST_MAIN(TestWindow)
#include "test_window.moc"
