#pragma once
// For the real-window check (QV_GRAB_DIR set): the window on top is saved as grab-N.png once
// shortly after start and after every click, so a script can click and compare pictures.
#include <QObject>
#include <QString>

namespace qv {

class ClickGrabber : public QObject {
public:
    explicit ClickGrabber(QString directory);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Grab();

    QString directory_;
    int count_ = 0;
};

}  // namespace qv
