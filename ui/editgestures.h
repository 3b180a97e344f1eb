#pragma once
// The editing gestures of the calculation window: the floating pop-ups over a row's labels, the
// typed-value fields with their key filters and commits, the name field, the aspect check boxes,
// the row pop-ups, lock and light, and the settings bands (disc type, DVD+R, TV standard, the
// five value fields, project name and author). Every handler finds its row, hands the change to
// an Edit for the window's EditController, which applies it and shows what changed; none writes
// the model or formats a number.

#include <QHash>
#include <QObject>
#include <QString>

#include <array>
#include <string>
#include <vector>

class AssetRow;
class DragField;
class EditController;
class QAction;
class QCheckBox;
class QComboBox;
class QEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class Window1;
struct ProjectModel;

class EditGestures : public QObject {
    Q_OBJECT
  public:
    explicit EditGestures(Window1* window);

    // The labels' texts when the pointer entered a label and when it left it.
    const QString& textInFieldOld() const { return TextInFieldOld; }
    const QString& textInFieldNew() const { return TextInFieldNew; }
    // The audio label the audio pop-up was last placed over ("STAudio1" .. "STAudio8").
    const QString& feldname() const { return myFeldname; }

    // The video-type pop-up names its entries for the project's TV standard.
    void fillVideoTypePopUp();

    // A row just built (rows are built as they are needed) and a row about to go.
    void connectRow(AssetRow* r);
    void forgetRow(int rowIndex);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // What a watched control is to the gestures.
    enum class Role {
        Count,
        Name,
        Time,
        MixedAngleTime,
        Average,
        Wide,
        Letterbox,
        PanScan,
        ContentLabel,
        VideoLabel,
        AudioLabel,
        Setting,
        FloatingPopup,
        RowPopup,
        DVDPlusR,
        MaxRate,
    };
    struct Target {
        Role role;
        int row = -1;   // the row of a row control
        int number = 0; // the audio track (1..8) or the settings field (0..4)
    };

    ProjectModel& model() const;
    AssetRow* row(int i) const;
    void watch(QObject* o, Role role, int row = -1, int number = 0);
    void connectSettings();
    void connectFloatingPopups();

    EditController& edits() const;
    void clearKeyboardFocus();
    void setPasteVisible(bool visible);

    bool fieldKey(const Target& t, QLineEdit* field, QKeyEvent* key);
    void fieldFocusIn(const Target& t, QLineEdit* field);
    void fieldFocusOut(const Target& t, QLineEdit* field);

    void commitCount(int rowIndex);
    void commitSetting(int number);
    void commitDragField(const Target& t, QLineEdit* field);
    void nameKey(int rowIndex, QLineEdit* field);
    void nameLeft(int rowIndex, QLineEdit* field);
    DragField* dragField(int rowIndex, Role role) const;
    void showTypingLook(int rowIndex, Role role, bool typing);

    bool aspectMouse(const Target& t, QCheckBox* box, QEvent* event);
    void labelEntered(const Target& t, QLabel* label);
    void serveLabel(const Target& t, QLabel* label);
    void openLabelPopup(const Target& t, QLabel* label);
    void labelPressed(const Target& t);
    void labelLeft();
    void servePopup(const Target& t);

    void floatingChoice(QComboBox* popup, int index);
    void anglesChosen(int rowIndex, int index);
    void subsChosen(int rowIndex, int index);
    void mixedAngleChanged(int rowIndex, bool checked);
    void tvStandardChanged(QCheckBox* box, bool checked);
    void discTypeChosen(int index);
    void dvdPlusRChanged(bool checked);
    void lockPressed(int rowIndex);
    void lightPressed(int rowIndex);

    Window1* w_;
    QHash<QObject*, Target> targets_;
    // Each row's duration, average-rate and mixed-angle drag fields.
    std::vector<std::array<DragField*, 3>> dragFields_;
    QAction* paste_ = nullptr;
    QCheckBox* pressedAspect_ = nullptr; // the aspect box a press went to, until its release
    QLabel* servedLabel_ = nullptr;      // the label the floating pop-ups last served
    QLabel* chosenLabel_ = nullptr;      // a label changed by a choice, until the pointer leaves
    bool committingByKey_ = false;       // Return is clearing a drag field's focus
    // The rows (and the track) the three floating pop-ups serve.
    int contentRow_ = 0, videoRow_ = 0, audioRow_ = 0;
    int audioTrack_ = 1;

    QString TextInFieldOld, TextInFieldNew, myFeldname;
};
