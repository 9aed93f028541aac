// The type choice of the item dialogs: a group of radio buttons, each under its picture, and a
// raised frame around the chosen one. Directions 2 and 3 of displacements and node loads have a
// second picture for an upward y axis.
#pragma once

#include <QGroupBox>
#include <QPixmap>

#include <vector>

class QFrame;
class QLabel;
class QRadioButton;

class TOswTypeChoice : public QGroupBox {
    Q_OBJECT
public:
    // One radio button per caption; `rows` gives the number of choices in each row.
    // Names: prefix + n for the buttons ("rbSupportType1"), picturePrefix + n for the pictures.
    TOswTypeChoice(QWidget* parent, const char* name, const char* title, const std::vector<int>& rows,
                   const char* buttonPrefix, const char* picturePrefix);

    int Count() const { return int(rbType.size()); }
    // The selected type 1..Count(), 0 when none is selected.
    int Selected() const;
    // Selects a type 1..Count(); other values change nothing.
    void Select(int type);
    void SetCaptions(const std::vector<QString>& captions);
    void SetPicture(int type, const QPixmap& picture);
    // A second picture of a type, shown in place of the first one for an upward y axis;
    // its name is the first one's with "a" replaced by "b".
    void SetUpPicture(int type, const QPixmap& picture);
    void SetYAxisUp(bool up);
    // The pictures of the three directions x, y and rotation, with y and rotation also drawn for
    // an upward y axis.
    void SetDirectionPictures(QPixmap (*picture)(int direction, bool yUp));
    // Whether clicking a picture selects its type.
    void SetPicturesClickable(bool on) { mbPicturesClickable = on; }

    std::vector<QRadioButton*> rbType;
    std::vector<QLabel*> imType;
    std::vector<QLabel*> imTypeUp;  // nullptr where a type has one picture
    QFrame* bvlChoise = nullptr;

signals:
    // A type became selected (by the user or by Select).
    void TypeChanged(int type);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Moves the frame around the chosen picture and its radio button.
    void PlaceChoiceFrame();
    QLabel* ShownPicture(int index) const;

    bool mbPicturesClickable = true;
    bool mbYAxisUp = false;
};
