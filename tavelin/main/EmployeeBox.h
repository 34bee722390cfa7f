#pragma once
// The employee box of the main window: surname, first name and Social Security number, one under
// the other inside a frame. Where a name is wider than the box, the box widens to the right as far
// as its neighbours leave room; a name still wider goes onto more lines, the lines below moving
// down and the box growing upwards into the room left under the caption above it (and its bottom
// staying clear of what lies under it); where even that is too little, both names take a smaller
// size of their face, not under 7 points. Lines break as the printed payslip breaks a name: at
// blanks and after hyphens, within a word only where the word is wider than the box at every size.
// Names the room cannot hold even so (beyond the longest real ones) keep their words whole at 7
// points, a word wider than the box cut at the frame, the whole name under the mouse. Nothing
// overlaps, no caption changes (the lines are drawn, the labels keep the stored names), and names
// that fit the design's box leave it exactly as designed.

#include <QList>

class QLabel;
class QWidget;

namespace tv::tavelin {

struct EmployeeBox {
    QLabel *nom = nullptr;
    QLabel *prenom = nullptr;
    QLabel *secu = nullptr;
    QWidget *frame = nullptr;   // drawn around the three lines
    QList<QWidget *> above;     // the box grows upwards no further than their captions
    QList<QWidget *> right;     // the box widens no further than these
    QList<QWidget *> below;     // the box's bottom stays above these where it widens over them
};

// Lays the box out for the captions its labels show now.
void layoutEmployeeBox(const EmployeeBox &box);

// Keeps the box laid out whenever its captions or fonts change, the window is shown or rescaled.
void keepEmployeeBoxLaidOut(const EmployeeBox &box);

} // namespace tv::tavelin
