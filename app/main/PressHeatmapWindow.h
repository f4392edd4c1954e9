#pragma once
// The press heatmap: the keyboard picture of the model with each key tinted by its press
// count as last read, a colour legend with counts, and each key's count on hover. Opened from
// the keyboard picture's right-click menu; it shows and changes nothing else.
#include <vector>

#include <QDialog>
#include <QRect>

class ConfigDocument;

namespace qv {

class PressHeatmapWindow : public QDialog {
    Q_OBJECT
public:
    explicit PressHeatmapWindow(const ConfigDocument& doc, QWidget* parent = nullptr);

    // Runs the window modally through the platform services.
    static int Run(const ConfigDocument& doc, QWidget* parent);

    // Where a key is drawn (window coordinates), empty for a key not shown; the key under a
    // point, 0 for none; and what hovering over a key says.
    QRect KeyRect(int key) const;
    int KeyAt(QPoint point) const;
    QString KeyTip(int key) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Key {
        int index;
        QRect rect;      // design coordinates
        QString legend;  // as the keycap says it
    };
    QRectF LegendBar() const;
    void PaintKeys(QPainter& painter) const;
    void PaintLegend(QPainter& painter) const;

    const ConfigDocument& doc_;
    std::vector<Key> keys_;
    QRect keyArea_;  // design coordinates of the keys' panel
    QSize design_;
    double scale_ = 1.0;
    unsigned highest_ = 0;
};

}  // namespace qv
