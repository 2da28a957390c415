// Pictures drawn through Qt's SVG image plug-in look as Qt Svg's own renderer draws the same file
// into the same box: centred, kept in proportion, at any shape of widget.
#include "widgets/Picture.h"

#include <QApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>
#include <cstdlib>

namespace {

QString sourceFile(const char *name)
{
    return qEnvironmentVariable("TARVINE_TEST_SOURCE_DIR") + QStringLiteral("/resources/") +
           QLatin1StringView(name);
}

QImage transparentImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// What Qt Svg's renderer draws of `source` centred in a box of `size`, kept in proportion.
QImage reference(const QString &source, QSize size)
{
    QImage image = transparentImage(size);
    QSvgRenderer renderer(source);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QSizeF fitted = renderer.defaultSize();
    fitted.scale(QSizeF(size), Qt::KeepAspectRatio);
    renderer.render(&painter,
                    QRectF((size.width() - fitted.width()) / 2,
                           (size.height() - fitted.height()) / 2, fitted.width(), fitted.height()));
    return image;
}

QImage drawn(widgets::Picture &picture)
{
    QImage image = transparentImage(picture.size());
    picture.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The box of the pixels that are not (almost) transparent.
QRect inkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 32)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Mean difference of all channels of all pixels, 0-255.
double meanDifference(const QImage &a, const QImage &b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    return sum / (4.0 * a.width() * a.height());
}

} // namespace

class PictureTest : public QObject {
    Q_OBJECT
private slots:
    void drawsAsQtSvgDoes_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QSize>("size");
        QTest::newRow("logo, square") << sourceFile("dashboard/logo.svg") << QSize(64, 64);
        QTest::newRow("logo, wide") << sourceFile("dashboard/logo.svg") << QSize(150, 41);
        QTest::newRow("signal, tall") << sourceFile("dashboard/wifi3.svg") << QSize(23, 71);
        QTest::newRow("arrow, odd size") << sourceFile("dashboard/arrow_left.svg") << QSize(37, 29);
        QTest::newRow("program icon, large") << sourceFile("tarvine.svg") << QSize(300, 260);
    }
    void drawsAsQtSvgDoes()
    {
        QFETCH(QString, source);
        QFETCH(QSize, size);
        widgets::Picture picture(QStringLiteral("ImageTest"), source, nullptr);
        picture.resize(size);
        const QImage expected = reference(source, size);
        QVERIFY(!inkBox(expected).isEmpty());
        const QImage actual = drawn(picture);
        // Placed on whole pixels, the picture may sit up to a pixel off the renderer's fraction.
        const QRect want = inkBox(expected), got = inkBox(actual);
        for (int edge : {got.left() - want.left(), got.top() - want.top(),
                         got.right() - want.right(), got.bottom() - want.bottom()})
            QVERIFY2(std::abs(edge) <= 1,
                     qPrintable(QStringLiteral("%1,%2 %3x%4 instead of %5,%6 %7x%8")
                                    .arg(got.x())
                                    .arg(got.y())
                                    .arg(got.width())
                                    .arg(got.height())
                                    .arg(want.x())
                                    .arg(want.y())
                                    .arg(want.width())
                                    .arg(want.height())));
        // Exact where the proportion gives whole pixels; within a few levels on average where the
        // picture is rounded to them.
        const double difference = meanDifference(expected, actual);
        QVERIFY2(difference < 4, qPrintable(QString::number(difference)));
    }

    // A new source or a new size is drawn again; a picture that cannot be read draws nothing.
    void followsSourceAndSizeAndSkipsUnreadable()
    {
        widgets::Picture picture(QStringLiteral("ImageTest"), sourceFile("dashboard/wifi0.svg"),
                                 nullptr);
        picture.resize(40, 40);
        const QImage first = drawn(picture);
        picture.setSource(sourceFile("dashboard/wifi3.svg"));
        QVERIFY(drawn(picture) != first);
        QVERIFY(meanDifference(drawn(picture),
                               reference(sourceFile("dashboard/wifi3.svg"), {40, 40})) < 4);
        picture.resize(80, 40);
        QVERIFY(meanDifference(drawn(picture),
                               reference(sourceFile("dashboard/wifi3.svg"), {80, 40})) < 4);
        picture.setSource(sourceFile("missing.svg"));
        QVERIFY(inkBox(drawn(picture)).isEmpty());
    }
};

QTEST_MAIN(PictureTest)
#include "tst_picture.moc"
