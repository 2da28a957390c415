#pragma once

#include <QColor>
#include <QWidget>

namespace widgets {

// A round lamp of an input or output: a circle with a grey rim, filled with its colour.
class Lamp : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor fill READ fill WRITE setFill)
public:
    Lamp(const QString &name, QWidget *parent);
    QColor fill() const { return m_fill; }
    void setFill(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill{0xD3, 0xD3, 0xD3};
};

} // namespace widgets
