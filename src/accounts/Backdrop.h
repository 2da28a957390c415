#pragma once

#include <QWidget>

namespace accounts {

// The full-size background picture of the sign-in (ImageLogin) and sign-up (ImageJoinBackGround)
// screens: a deep blue gradient with soft light circles; the sign-in picture also carries the
// console's emblem and name in its upper part. Clicking it does nothing (ImageLoginClick).
class Backdrop : public QWidget {
    Q_OBJECT
public:
    enum class Emblem { Shown, None };
    Backdrop(const QString &name, Emblem emblem, QWidget *parent = nullptr);

    // Height of the upper part that holds the emblem, for the form below it.
    static int emblemAreaHeight(int height) { return int(height * 0.34); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintEmblem(class QPainter &painter) const;

    Emblem m_emblem;
};

} // namespace accounts
