#pragma once
// The one-second notice of the saves ("Bulletin enregistré", "Modifications enregistrées"): shown
// modally, it stays one second on the screen and closes itself.

#include <QDialog>

class QLabel;

namespace tv::tavelin {

class FrmOK : public QDialog {
    Q_OBJECT
public:
    explicit FrmOK(QWidget *parent = nullptr);

    QLabel *LblMess = nullptr;

    static constexpr int DesignWidthTwips = 2160;
    static constexpr int DesignHeightTwips = 705;

    // Shows the notice with this text, modally, for one second.
    static void notify(QWidget *parent, const QString &text);

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override; // it closes itself

private:
    void activate();
    bool m_activated = false;
};

} // namespace tv::tavelin
