#pragma once

#include <QFrame>
#include <QString>

// The base of embedded frames: the services of TBaseDLLForm for a frame that
// sits inside another page. Descendants build their controls on
// pnlBaseFormContainer, then the creator calls InitializeFrame once.
class TBaseDLLFrame : public QFrame {
    Q_OBJECT
public:
    explicit TBaseDLLFrame(QWidget* parent = nullptr);
    ~TBaseDLLFrame() override;

    // Colour, control preparation and function rights.
    void InitializeFrame();

    QWidget* pnlBaseFormContainer;
    QString ActionName;  // kept for the frame's grid layouts
    int PageNumber = 0;  // reported to the host when the frame goes

private:
    QString className_;
};
