#include "ui/window1.h"

#include "engine/dragstep.h"
#include "engine/newproject.h"
#include "prefs/prefsfile.h"
#include "print/reportrender.h"
#include "texts/sprachmodul.h"
#include "ui/commands/droppedfiles.h"
#include "ui/commands/encodecheckcommand.h"
#include "ui/commands/mediarows.h"
#include "ui/commands/opensave.h"
#include "ui/controls/widgettext.h"
#include "ui/document.h"
#include "ui/editcontroller.h"
#include "ui/panels/resulttabs.h"
#include "ui/panels/rowarea.h"
#include "ui/panels/settingspanel.h"
#include "ui/preferences/windowpreferences.h"
#include "ui/windowlayout.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QUndoStack>

#include <utility>

using namespace windowlayout;

namespace {

const QColor kWindowBackground(0xAB, 0xB1, 0xBE);

} // namespace

Window1::Window1(Options options)
    : options_(std::move(options)),
      prefsState_(options_.preferences ? options_.preferences : std::make_shared<PrefsState>()) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Window1"));
    decimalSeparator_ = report::localeDecimalSeparator();
    document_ = new Document(makeNewProject(loadPreferences()), this);
    document_->keepRecoveryCopies(options_.recoveryFolder);

    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("windowContent"));
    QPalette pal = content_->palette();
    pal.setColor(QPalette::Window, kWindowBackground);
    content_->setPalette(pal);
    content_->setAutoFillBackground(true);
    content_->setMinimumSize(kMinSize);
    content_->setMaximumSize(kMaxSize);
    content_->resize(kDesignSize);
    setCentralWidget(content_);
    // Before the menu bar, which offers them.
    openSave_ = new OpenSave(*document_, this);
    mediaRows_ = new MediaRowCommands(*document_, *this, this);
    encodeCheck_ = new EncodeCheckCommand(*document_, this);
    if (options_.makeMenuBar) setMenuBar(options_.makeMenuBar(this));
    keepSizeLimits();
    // Files dropped anywhere on the window come here: its fields leave them to it.
    setAcceptDrops(true);

    // The panels do not overlap. The rows come in the tab order after the settings, and the tabs
    // of the bottom part after the rows.
    const ProjectModel& m = document_->project();
    settings_ = new SettingsPanel(m, decimalSeparator_, content_);
    rowArea_ = new RowArea(m, decimalSeparator_, content_);
    rowArea_->setRowNotes(&MediaRowCommands::notesFor);
    results_ = new ResultTabs(m, decimalSeparator_, content_);
    groupsScrollBar_ = new QScrollBar(Qt::Horizontal, content_);
    groupsScrollBar_->setObjectName(QStringLiteral("groupsScrollBar"));
    groupsScrollBar_->setSingleStep(kGroupsScrollStep);
    groupsScrollBar_->setPageStep(kGroupsScrollStep);
    connect(groupsScrollBar_, &QScrollBar::valueChanged, this,
            [this](int g) { scrollGroupsSideways(g); });
    for (Panel* p : std::initializer_list<Panel*>{settings_, rowArea_, results_}) connectPanel(p);
    connect(rowArea_, &RowArea::rowMenuRequested, this, &Window1::rowMenuRequested);
    connectDocument();

    showAll();
    if (options_.fitToScreen) fitToScreen();
    layOut();
    content_->installEventFilter(this);
    showTitle();
    if (options_.rowsBuilt) options_.rowsBuilt();
}

Window1::~Window1() {
    // While Qt takes the children apart, a focus-out and the undo stack's last signals would
    // reach the panels and the menu bar through a window that is no longer one: end them first,
    // while the project they show is still there.
    clearKeyboardFocus();
    delete std::exchange(content_, nullptr);
    // The window ends with its changes settled; the document's last signals would reach the
    // menus and commands.
    document_->blockSignals(true);
    delete std::exchange(document_, nullptr);
}

const ProjectModel& Window1::project() const {
    return document_->project();
}

ProjectModel& Window1::model() {
    return document_->model();
}

EditController& Window1::edits() const {
    return document_->edits();
}

int Window1::rowCount() const {
    return document_->project().rowCount();
}

bool Window1::holdsNothing() const {
    return document_->filePath().isEmpty() && !document_->isModified() &&
           document_->edits().undoStack()->count() == 0;
}

ProjectDefaults Window1::loadPreferences() {
    if (!options_.readPreferences) return newCalculationDefaults(*prefsState_);
    return readStartPreferences(this, *prefsState_);
}

// Every panel's requests go to the one controller; steps of a value become the Edit that makes
// them from the project as it is.
void Window1::connectPanel(Panel* panel) {
    EditController* c = &document_->edits();
    connect(panel, &Panel::editRequested, c, [c](const Edit& e) { c->apply(e); });
    connect(panel, &Panel::stepRequested, c, [c](const Edit& e) { c->applyStep(e); });
    connect(panel, &Panel::valueStepped, this, &Window1::stepValue);
    connect(panel, &Panel::gestureStarted, c, &EditController::beginGesture);
    connect(panel, &Panel::gestureFinished, c, &EditController::endGesture);
    connect(panel, &Panel::typingFinished, c, &EditController::endTyping);
    connect(panel, &Panel::rowAddressed, this, &Window1::setCurrentRow);
}

void Window1::stepValue(const ValueStep& s) {
    const ProjectModel& m = document_->project();
    const std::optional<Edit> edit = s.row >= 0
                                         ? dragStepEdit(m, s.kind, s.row, s.direction, s.large)
                                         : sliderStepEdit(m, s.kind, s.direction, s.large);
    if (edit) document_->edits().applyStep(*edit);
}

// --- Showing the project
// ---------------------------------------------------------------------------

void Window1::connectDocument() {
    Document* d = document_;
    connect(d, &Document::changed, this, &Window1::showChanges);
    connect(d, &Document::refused, this, &Window1::showEdited);
    connect(d, &Document::aboutToReplaceProject, this, [this] {
        // The panels' own signals while the project is replaced are no user changes: a field
        // that loses the focus now must not commit the old project's text into the new one.
        const QSignalBlocker b1(settings_), b2(rowArea_), b3(results_);
        clearKeyboardFocus();
    });
    connect(d, &Document::projectReplaced, this, &Window1::showNewProject);
    connect(d, &Document::nameChanged, this, &Window1::showTitle);
    connect(d, &Document::modifiedChanged, this, &Window1::showTitle);
    connect(d, &Document::currentRowRestored, this, &Window1::followRestoredRow);
}

void Window1::showNewProject() {
    const QSignalBlocker b1(settings_), b2(rowArea_), b3(results_);
    currentRow_ = 0;
    rowArea_->showNewProject();
    settings_->showProject();
    results_->showProject();
}

// The title is the document's name; the unsaved-changes mark stands where the title carries the
// placeholder, which a title that never showed the mark does not need.
void Window1::showTitle() {
    const bool modified = document_->isModified();
    QString name = document_->name();
    setWindowTitle(modified || isWindowModified()
                       ? titleWithMark(name)
                       : name.replace(QLatin1String("[*]"), QLatin1String("[*][*]")));
    setWindowModified(modified);
}

// Undo and redo of a row-list change: the current row goes back with the rows, and the focus in
// a row's control follows it to the same control there.
void Window1::followRestoredRow(int row) {
    if (row < 0 || row >= rowCount()) return;
    const QString control = focusedRowControl();
    currentRow_ = row;
    revealRow(row);
    if (!control.isEmpty()) focusRowControl(row, control);
}

void Window1::showChanges(const EditChanges& changes) {
    rowArea_->showChanges(changes);
    settings_->showProject();
    results_->showProject();
}

void Window1::showEdited(const Edit& edit) {
    if (edit.isRowEdit()) {
        rowArea_->showRow(edit.row);
    } else {
        settings_->showProject();
        results_->showProject();
    }
}

void Window1::showRow(int i) {
    rowArea_->showRow(i);
}

void Window1::showAll() {
    rowArea_->showAll();
    settings_->showProject();
    results_->showProject();
}

void Window1::showBackdrops() {
    rowArea_->showBackdrops();
}

int Window1::builtRowCount() const {
    return rowArea_->builtRowCount();
}

void Window1::prepareRow(int i) {
    rowArea_->prepareRow(i);
}

// --- Rows
// ------------------------------------------------------------------------------------------

void Window1::revealRow(int row) {
    rowArea_->revealRow(row);
}

QString Window1::focusedRowControl() const {
    return rowArea_->focusedRowControl();
}

void Window1::focusRowControl(int row, const QString& name) {
    rowArea_->focusRowControl(row, name);
}

void Window1::focusRowName(int row) {
    rowArea_->focusRowName(row);
}

// --- Size and scrolling
// ----------------------------------------------------------------------------

QSize Window1::contentSize() const {
    return content_->size();
}

// The window's own limits are the content's plus the menu bar: dragged or maximized, the window
// never grows past the content's maximum (which would leave a grey band beside it).
void Window1::keepSizeLimits() {
    const int menu = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    setMaximumSize(kMaxSize.width(), kMaxSize.height() + menu);
}

void Window1::resizeContent(int width, int height) {
    const QSize size(std::clamp(width, kMinSize.width(), kMaxSize.width()),
                     std::clamp(height, kMinSize.height(), kMaxSize.height()));
    // The window is the content plus the menu bar; its size limits follow the content's.
    const int menu = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    resize(size.width(), size.height() + menu);
    // Not yet laid out (a hidden window): the content is sized directly.
    if (content_->size() != size) content_->resize(size);
    layOut();
}

// The parts anchored to the right and bottom edges follow the content's size.
void Window1::layOut() {
    const QSize size = content_->size();
    rowArea_->fitTo(size);
    results_->move(results_->x(), size.height() - kResultsFromBottom);
    groupsScrollBar_->setGeometry(kGroupsScrollBarLeft, size.height() - kGroupsScrollBarFromBottom,
                                  size.width() - kGroupsScrollBarShorter,
                                  groupsScrollBar_->sizeHint().height());
    groupsScrollBar_->setMinimum(0);
    groupsScrollBar_->setMaximum(std::max(0, kDesignSize.width() - size.width()));
    groupsScrollBar_->setVisible(size.width() < kDesignSize.width());
    // A control that the new size put out of view must not keep taking keys.
    if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f) && !inView(f))
        f->clearFocus();
    content_->update();
}

// A window opened on a small screen is made smaller than the screen's free area.
void Window1::fitToScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect a = screen->availableGeometry();
    QSize size = content_->size();
    if (a.width() - a.left() < kRoomyScreen.width())
        size.setWidth(a.width() - a.left() - kScreenMargin.width());
    if (a.height() - a.top() < kRoomyScreen.height())
        size.setHeight(a.height() - a.top() - kScreenMargin.height());
    resizeContent(size.width(), size.height());
}

void Window1::scrollGroupsSideways(int g) {
    clearKeyboardFocus();
    rowArea_->parkPopups();
    // The settings bands and the bottom part move as wholes; the rows have their own scroll bar.
    settings_->move(-g, settings_->y());
    results_->move(-g, results_->y());
}

void Window1::clearKeyboardFocus() {
    if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f)) f->clearFocus();
}

// --- The keyboard's walk
// ---------------------------------------------------------------------------

bool Window1::focusNextPrevChild(bool next) {
    QWidget* from = QApplication::focusWidget();
    if (!from || !isAncestorOf(from)) return QMainWindow::focusNextPrevChild(next);
    // Qt asks for the next control too when the focused one is being hidden or disabled: the
    // focus then goes, rather than to a control that a change in mid-course may move away.
    if (!from->isVisible() || !from->isEnabled()) {
        from->clearFocus();
        return true;
    }
    rowArea_->prepareTabWalk(from, next);
    QWidget* w = from;
    do {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w != from && takesTabTurn(w)) {
            bringIntoView(w);
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } while (w && w != from);
    return true;
}

bool Window1::takesTabTurn(const QWidget* w) const {
    if (!w || w->isWindow() || !isAncestorOf(w)) return false;
    // A control with a proxy is reached through the proxy, which has its own place.
    if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || !w->isEnabled()) return false;
    if (rowArea_->holdsRowControl(w)) return rowArea_->rowControlTakesTurn(w);
    return w->isVisibleTo(this);
}

void Window1::bringIntoView(const QWidget* w) {
    if (rowArea_->holdsRowControl(w)) {
        rowArea_->bringIntoView(w);
        return;
    }
    if (!settings_->isAncestorOf(w) && !results_->isAncestorOf(w)) return;
    // The settings and the bottom part scroll sideways together.
    const QRect at(w->mapTo(content_, QPoint(0, 0)), w->size());
    int g = groupsScrollBar_->value();
    if (at.left() < 0)
        g += at.left();
    else if (at.right() >= content_->width())
        g += at.right() - content_->width() + 1;
    groupsScrollBar_->setValue(
        std::clamp(g, groupsScrollBar_->minimum(), groupsScrollBar_->maximum()));
}

bool Window1::inView(const QWidget* w) const {
    if (rowArea_->holdsRowControl(w)) return rowArea_->inView(w);
    return w->isVisible() &&
           content_->rect().contains(QRect(w->mapTo(content_, QPoint(0, 0)), w->size()));
}

// --- Events
// ----------------------------------------------------------------------------------------

void Window1::windowDeactivated() {
    rowArea_->setInactive(true);
    content_->repaint();
}

void Window1::windowActivated() {
    rowArea_->setInactive(false);
    content_->repaint();
}

void Window1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && content_) {
        if (isActiveWindow())
            windowActivated();
        else
            windowDeactivated();
    }
    QMainWindow::changeEvent(event);
}

// Closing by any way (menu, keys, the title bar, quitting) passes the save-changes check.
void Window1::closeEvent(QCloseEvent* event) {
    if (openSave_->mayClose())
        event->accept();
    else
        event->ignore();
}

namespace {

// A drag that carries local files is taken as a copy wherever it moves over the window.
bool takeFileDrag(QDropEvent* event) {
    if (droppedfiles::localFiles(event->mimeData()).isEmpty()) return false;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}

} // namespace

void Window1::dragEnterEvent(QDragEnterEvent* event) {
    takeFileDrag(event);
}

void Window1::dragMoveEvent(QDragMoveEvent* event) {
    takeFileDrag(event);
}

void Window1::dropEvent(QDropEvent* event) {
    if (!takeFileDrag(event)) return;
    // With Ctrl held the files are encodes to check against the plan, not clips to add.
    const bool check = event->modifiers() & Qt::ControlModifier;
    // Taken once the drop is over: the drag's source is not kept waiting by dialogs or the probe.
    QMetaObject::invokeMethod(
        this,
        [this, check, files = droppedfiles::localFiles(event->mimeData())] {
            if (check)
                encodeCheck_->checkFiles(files);
            else
                droppedfiles::take(files, *openSave_, *mediaRows_);
        },
        Qt::QueuedConnection);
}

bool Window1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content_ && event->type() == QEvent::Resize) layOut();
    return QMainWindow::eventFilter(watched, event);
}
