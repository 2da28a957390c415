#pragma once

#include "widgets/ClickableLabel.h"
#include "widgets/RoundedRectangle.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace detail {

// A picture button of the detail screen: its picture kept in proportion and centred at any size,
// drawn faded while disabled. Pictures are copied between images (ImageDetailAlarm takes that of
// ImageAlarmOn) through picture().
class DetailImage : public widgets::ClickableLabel {
    Q_OBJECT
public:
    DetailImage(const QString &name, const QPixmap &picture, QWidget *parent);

    QPixmap picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);
    void copyPicture(const DetailImage *from) { setPicture(from->picture()); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};

// A plain filled panel: the kit's rounded rectangle, without a border.
widgets::RoundedRectangle *makePanel(const QString &name, QColor fill, QWidget *parent,
                                     int radius = 0);

} // namespace detail
