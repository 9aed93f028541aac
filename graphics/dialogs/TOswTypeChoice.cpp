// Type choice with pictures of the item dialogs.
#include "graphics/dialogs/TOswTypeChoice.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

// rows holds the number of choices on each line, and types are numbered on from 1 across the
// lines: {2, 3} puts types 1 and 2 on the first line and 3 to 5 on the second.
TOswTypeChoice::TOswTypeChoice(QWidget* parent, const char* name, const char* title, const std::vector<int>& rows,
                               const char* buttonPrefix, const char* picturePrefix)
    : QGroupBox(QString::fromUtf8(title), parent)
{
    setObjectName(QString::fromLatin1(name));
    // Not added to the layout: PlaceChoiceFrame positions it by hand around the chosen picture and
    // button.
    bvlChoise = new QFrame(this);
    bvlChoise->setObjectName(QStringLiteral("bvlChoise"));
    bvlChoise->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bvlChoise->setLineWidth(2);

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(2);
    int type = 0;
    for (size_t row = 0; row < rows.size(); ++row) {
        for (int col = 0; col < rows[row]; ++col) {
            ++type;
            auto* picture = new QLabel(this);
            picture->setObjectName(QString::fromLatin1(picturePrefix) + QString::number(type));
            picture->setAlignment(Qt::AlignCenter);
            // The filter serves two ends: following the layout's moves and resizes with the frame,
            // and taking clicks on a picture.
            picture->installEventFilter(this);
            auto* button = new QRadioButton(this);
            button->setObjectName(QString::fromLatin1(buttonPrefix) + QString::number(type));
            button->installEventFilter(this);
            // Each line of choices takes three grid rows, for picture, button and gap, so the
            // second line starts at row 3. The last line gets no gap.
            const int r = int(row) * 3;
            grid->addWidget(picture, r, col, Qt::AlignHCenter | Qt::AlignBottom);
            grid->addWidget(button, r + 1, col, Qt::AlignHCenter | Qt::AlignTop);
            grid->setRowMinimumHeight(r + 2, row + 1 < rows.size() ? 6 : 0);
            // Changing the choice toggles two buttons; only the one going on is reported, so
            // TypeChanged comes once. type is captured by value because the counter moves on.
            connect(button, &QRadioButton::toggled, this, [this, type](bool on) {
                if (!on)
                    return;
                PlaceChoiceFrame();
                emit TypeChanged(type);
            });
            rbType.push_back(button);
            imType.push_back(picture);
            // The three lists stay in step, with index type - 1; a null here means that the
            // picture is the same for both axis directions.
            imTypeUp.push_back(nullptr);
        }
    }
    bvlChoise->lower();
    bvlChoise->hide();
}

int TOswTypeChoice::Selected() const
{
    for (size_t i = 0; i < rbType.size(); ++i)
        if (rbType[i]->isChecked())
            return int(i) + 1;
    return 0;
}

// Numbers out of range are ignored. A real change emits TypeChanged just as a click does, while
// choosing the present type again emits nothing.
void TOswTypeChoice::Select(int type)
{
    if (type >= 1 && type <= Count())
        rbType[size_t(type - 1)]->setChecked(true);
}

void TOswTypeChoice::SetCaptions(const std::vector<QString>& captions)
{
    // Stops at the shorter list: extra captions are dropped, and buttons without one keep their
    // text.
    for (size_t i = 0; i < captions.size() && i < rbType.size(); ++i)
        rbType[i]->setText(captions[i]);
}

void TOswTypeChoice::SetPicture(int type, const QPixmap& picture)
{
    if (type >= 1 && type <= Count())
        imType[size_t(type - 1)]->setPixmap(picture);
}

void TOswTypeChoice::SetUpPicture(int type, const QPixmap& picture)
{
    if (type < 1 || type > Count())
        return;
    QLabel* first = imType[size_t(type - 1)];
    // A reference into the list, so that the label made below is stored there.
    QLabel*& up = imTypeUp[size_t(type - 1)];
    // The label is made on the first call only; later calls just replace its pixmap.
    if (!up) {
        // Rename the pair "imXType2" -> "imXType2a" / "imXType2b"; the b picture takes the a one's place.
        const QString base = first->objectName();
        first->setObjectName(base + QLatin1Char('a'));
        up = new QLabel(this);
        up->setObjectName(base + QLatin1Char('b'));
        up->setAlignment(Qt::AlignCenter);
        up->installEventFilter(this);
        auto* grid = static_cast<QGridLayout*>(layout());
        int row = 0, col = 0, rs = 0, cs = 0;
        // Both labels share one grid cell, and only the one for the present axis direction is
        // visible.
        grid->getItemPosition(grid->indexOf(first), &row, &col, &rs, &cs);
        grid->addWidget(up, row, col, Qt::AlignHCenter | Qt::AlignBottom);
        up->setVisible(mbYAxisUp);
        first->setVisible(!mbYAxisUp);
    }
    up->setPixmap(picture);
}

void TOswTypeChoice::SetDirectionPictures(QPixmap (*picture)(int direction, bool yUp))
{
    // Direction 1 gets no second picture, as it does not depend on which way y points.
    SetPicture(1, picture(1, false));
    for (int direction = 2; direction <= 3; ++direction) {
        SetPicture(direction, picture(direction, false));
        SetUpPicture(direction, picture(direction, true));
    }
}

void TOswTypeChoice::SetYAxisUp(bool up)
{
    mbYAxisUp = up;
    for (size_t i = 0; i < imType.size(); ++i) {
        if (!imTypeUp[i])
            continue;
        imTypeUp[i]->setVisible(up);
        imType[i]->setVisible(!up);
    }
    // The other label may differ in size or place, so the frame is fitted again.
    PlaceChoiceFrame();
}

QLabel* TOswTypeChoice::ShownPicture(int index) const
{
    return mbYAxisUp && imTypeUp[size_t(index)] ? imTypeUp[size_t(index)] : imType[size_t(index)];
}

void TOswTypeChoice::PlaceChoiceFrame()
{
    const int type = Selected();
    if (type == 0) {
        bvlChoise->hide();
        return;
    }
    const QRect picture = ShownPicture(type - 1)->geometry();
    const QRect button = rbType[size_t(type - 1)]->geometry();
    // The frame covers picture and button together, with 4 pixels extra on each side.
    const QRect both = picture.united(button);
    bvlChoise->setGeometry(both.adjusted(-4, -4, 4, 4));
    bvlChoise->show();
    bvlChoise->lower();
}

bool TOswTypeChoice::eventFilter(QObject* watched, QEvent* event)
{
    // The layout places the children after the choice may already have been made; each move or
    // resize fits the frame again.
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
        PlaceChoiceFrame();
    } else if (event->type() == QEvent::MouseButtonRelease && mbPicturesClickable) {
        // Either picture of a pair selects its button. Entries without a second picture are null
        // and never match.
        for (size_t i = 0; i < imType.size(); ++i)
            if (watched == imType[i] || watched == imTypeUp[i])
                rbType[i]->setChecked(true);
    }
    // The event is only observed and goes on to the picture or button as usual.
    return QGroupBox::eventFilter(watched, event);
}
