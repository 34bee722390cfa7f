#pragma once
// The maker's button control: a push button that draws itself the same way on every desktop
// (caption, style, back colour, border, font), so that windows look as they were designed.
//
//   style 1: raised command button (the default);
//   style 2: picture button (its picture centred, the caption under it if any);
//   style 3: flat navigation button, raised while the mouse is over it.
//   border style 0: no outline; 1 (the default): a single dark outline.
//
// The caption takes a mnemonic: "&Nouveau" shows "Nouveau" with N underlined and Alt+N clicks it.
// Enabled, visible, focus, z-order and the clicked() signal are those of QWidget/QPushButton.

#include <QColor>
#include <QPixmap>
#include <QPushButton>

namespace tv::platform {

class XpButton : public QPushButton {
    Q_OBJECT
public:
    explicit XpButton(QWidget *parent = nullptr);
    explicit XpButton(const QString &caption, QWidget *parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString &caption);

    int buttonStyle() const { return m_style; }
    void setButtonStyle(int style); // 1, 2 or 3; anything else counts as 1

    QColor backColor() const { return m_back; }
    void setBackColor(const QColor &colour);

    QColor foreColor() const { return m_fore; }
    void setForeColor(const QColor &colour);

    int borderStyle() const { return m_border; }
    void setBorderStyle(int borderStyle); // 0 none, 1 single

    QPixmap picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);

    // The control's own method without arguments: shows the button's tooltip text at the button
    // (nothing when it has none).
    void showTip();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void init();

    int m_style = 1;
    int m_border = 1;
    QColor m_back;
    QColor m_fore;
    QPixmap m_picture;
};

} // namespace tv::platform
