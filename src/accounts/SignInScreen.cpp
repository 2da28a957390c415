/*
 * Builds the sign-in page over a Backdrop and lays it out by hand. The form holds the ID and
 * password boxes, a show-password box inside the password box, and an auto-login box that carries
 * the version label. Two round buttons follow, with five notice lines and the server label below.
 * applyLayout stores the height unit and the font sizes, then calls placeControls. placeControls
 * sets every geometry from the backdrop's size, and the resize filter on the backdrop calls it
 * again.
 */
#include "accounts/SignInScreen.h"

#include "accounts/Backdrop.h"
#include "accounts/Look.h"
#include "app/LayoutUnits.h"
#include "tarvine/BuildSettings.h"
#include "widgets/ClickableLabel.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace accounts {

namespace {

// arg fills %1 with the text colour, %2 with the indicator size and %3 with the border colour;
// both %2 markers get the same value.
const QString CheckBoxStyle =
    QStringLiteral("QCheckBox { color: %1; background: transparent; spacing: 4px; }"
                   "QCheckBox::indicator { width: %2px; height: %2px; border-radius: 4px;"
                   " border: 2px solid %3; background: transparent; }"
                   "QCheckBox::indicator:checked { background: #74A3F2; border: 2px solid %3; }");

// The show-password box at the right end of the password field.
constexpr int ShowPasswordWidth = 60;
// Its two-line caption, two glyphs wide beside the tick box, fits the box up to this size.
constexpr int ShowPasswordMaxFont = (ShowPasswordWidth - 20) / 2;
// The strip at the bottom of the page for the notices and the server name.
constexpr int ServerLine = 14;

// The bottom margin of the form, which holds the notices.
int bottomMargin(double unitH)
{
    // For H 855: 855 / 4 is 213.75, which rounds to 214, and minus 100 that leaves 114 pixels; any
    // H of 400 or less gives 0.
    return qMax(0, app::LayoutUnits::roundHalfEven(unitH / 4.0) - 100);
}

QLabel *whiteLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    Look::setTextColor(label, Qt::white);
    return label;
}

} // namespace

SignInScreen::SignInScreen(QWidget *page) : QObject(page), m_page(page)
{
    m_backdrop = new Backdrop(QStringLiteral("ImageLogin"), Backdrop::Emblem::Shown, page);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(m_backdrop);

    m_form = new QWidget(m_backdrop);
    m_form->setObjectName(QStringLiteral("LayoutLogin"));

    m_id = new QLineEdit(m_form);
    m_id->setObjectName(QStringLiteral("EditID"));
    m_id->setPlaceholderText(QStringLiteral("ID"));
    Look::styleFormEdit(m_id, 25);

    m_password = new QLineEdit(m_form);
    m_password->setObjectName(QStringLiteral("EditPW"));
    m_password->setPlaceholderText(QStringLiteral("PW"));
    m_password->setEchoMode(QLineEdit::Password);
    Look::styleFormEdit(m_password, 25);
    // The filter moves the show-password box and resets the text margins whenever this box is
    // resized.
    m_password->installEventFilter(this);

    // The show-password box sits at the right end of the password field.
    m_showPassword = new QCheckBox(QStringLiteral("PW\n표시"), m_password);
    m_showPassword->setObjectName(QStringLiteral("CheckBoxPassword"));
    // Dark caption, 10-pixel indicator and blue border, since the box sits on the white field.
    m_showPassword->setStyleSheet(CheckBoxStyle.arg(QStringLiteral("#1F2A3C"), QStringLiteral("10"),
                                                    QStringLiteral("#74A3F2")));
    m_showPassword->setCursor(Qt::PointingHandCursor);

    m_autoLogin = new QCheckBox(QStringLiteral("자동로그인"), m_form);
    m_autoLogin->setObjectName(QStringLiteral("CheckBoxLoginAuto"));
    m_autoLogin->setStyleSheet(CheckBoxStyle.arg(QStringLiteral("#FFFFFF"), QStringLiteral("18"),
                                                 QStringLiteral("#FFFFFF")));
    m_autoLogin->setCursor(Qt::PointingHandCursor);
    // The version label is a child of the auto-login box and lets the mouse through, so clicks on
    // it still reach the box.
    m_version = whiteLabel(QStringLiteral("TextVersion"),
                           QString::fromLatin1(tarvine::build::ConsoleVersion), m_autoLogin);
    m_version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_version->setAttribute(Qt::WA_TransparentForMouseEvents);
    Look::setTextColor(m_version, QColor(0xBF, 0xD6, 0xFF));
    // The filter keeps the version label covering the whole box after each resize.
    m_autoLogin->installEventFilter(this);

    const widgets::TextButton login =
        Look::roundButton(QStringLiteral("RectangleLogin"), QStringLiteral("TextLogin"),
                          QStringLiteral("로그인"), m_form);
    const widgets::TextButton join =
        Look::roundButton(QStringLiteral("RectangleJoin"), QStringLiteral("TextJoin"),
                          QStringLiteral("회원가입"), m_form);
    m_loginRectangle = login.rectangle;
    m_login = login.text;
    m_joinRectangle = join.rectangle;
    m_join = join.text;

    const QString notes[] = {
        QStringLiteral("◈모니터링 애플리케이션은"),
        QStringLiteral("   추후 유료로 전환될 수 있습니다."),
        QStringLiteral("◈단말기 신규등록 후 5년이 경과하면"),
        QStringLiteral("   단말기 등록을 갱신하여야 합니다."),
        QStringLiteral("◈데이터 보관 기간은 1년입니다."),
    };
    // The first notice is named TextNote without a number, the rest TextNote2 to TextNote5.
    for (int i = 0; i < 5; ++i) {
        const QString name =
            i == 0 ? QStringLiteral("TextNote") : QStringLiteral("TextNote%1").arg(i + 1);
        // Parented to the backdrop rather than the form, so the notices can lie in the bottom
        // margin.
        QLabel *note = whiteLabel(name, notes[i], m_backdrop);
        note->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        Look::setTextColor(note, QColor(0xDD, 0xE8, 0xFF));
        m_notes.push_back(note);
    }
    m_server = whiteLabel(QStringLiteral("TextServer"), QString(), m_backdrop);
    m_server->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Look::setTextColor(m_server, QColor(0x9F, 0xB6, 0xDF));
    Look::setPixelFont(m_server, 9);

    m_backdrop->installEventFilter(this);
    // An initial layout from a 450 by 855 client size gives the controls sizes before any other
    // applyLayout call.
    applyLayout(app::LayoutUnits::fromClientSize(450, 855));
}

void SignInScreen::applySettings(const app::EnvSettings::Values &values)
{
    m_id->setText(values.loginId);
    // Without auto-login the password box keeps whatever it already held.
    if (values.loginAuto)
        m_password->setText(values.loginPassword);
    m_autoLogin->setChecked(values.loginAuto);
    m_password->selectAll();
}

void SignInScreen::applyLayout(const app::LayoutUnits &units)
{
    m_unitH = units.H;
    // For the 60-pixel box the cap is (60 - 20) / 2 = 20 pixels.
    Look::setPixelFont(m_showPassword, qMin(units.u22, ShowPasswordMaxFont));
    // The notices' size follows the width, their room (the bottom margin) the height: on a wide
    // window they keep to a size whose five lines fit that room instead of covering the buttons.
    const int lineRoom = qMax(25, (bottomMargin(units.H) - ServerLine) / 5);
    // For H 855: a 114 margin minus the 14-pixel strip is 100, which over five lines is 20, raised
    // to the floor of 25; the font is then 1.5 × u35 rounded, but never above 25.
    m_noteFont = qMin(app::LayoutUnits::roundHalfEven(1.5 * units.u35), lineRoom);
    for (QLabel *note : m_notes)
        Look::setPixelFont(note, m_noteFont);
    placeControls();
}

bool SignInScreen::eventFilter(QObject *watched, QEvent *event)
{
    // Only resizes are handled, and every event is passed on, so none is consumed here.
    if (event->type() == QEvent::Resize) {
        if (watched == m_backdrop) {
            placeControls();
        } else if (watched == m_password) {
            // The box is 60 wide, 6 in from the right and as tall as the field; equal margins of
            // 60 on both sides keep the centred text clear of it and still centred.
            m_showPassword->setGeometry(m_password->width() - ShowPasswordWidth - 6, 0,
                                        ShowPasswordWidth, m_password->height());
            m_password->setTextMargins(ShowPasswordWidth, 0, ShowPasswordWidth, 0);
        } else if (watched == m_autoLogin) {
            m_version->setGeometry(m_autoLogin->rect());
        }
    }
    return QObject::eventFilter(watched, event);
}

void SignInScreen::placeControls()
{
    const int width = m_backdrop->width();
    const int height = m_backdrop->height();
    // For H 855: 855 / 13 is about 65.8, which rounds to 66.
    const int side = app::LayoutUnits::roundHalfEven(m_unitH / 13.0);
    const int bottom = bottomMargin(m_unitH);

    // The form: from under the emblem to the bottom margin; seven equal rows.
    const int top = Backdrop::emblemAreaHeight(height);
    // The floor of 7 keeps each row at least one pixel high even when the emblem area and the
    // margin take up the whole height.
    const int formHeight = qMax(7, height - bottom - top);
    m_form->setGeometry(side, top, qMax(1, width - 2 * side), formHeight);
    // For a backdrop 855 high with H 855: top is int(855 × 0.34) = 290, bottom is 114 and the form
    // is 451, giving rows of 64 and an inset of 6.
    const int row = formHeight / 7;
    const int formWidth = m_form->width();
    const int inset = qMax(2, row / 10);
    m_id->setGeometry(0, inset, formWidth, row - 2 * inset);
    m_password->setGeometry(0, row + inset, formWidth, row - 2 * inset);
    // The auto-login box takes two thirds of row 2, login fills row 3, and join starts a quarter
    // row into row 4; the rest of the form stays empty.
    m_autoLogin->setGeometry(4, 2 * row, formWidth - 4, row * 2 / 3);
    m_loginRectangle->setGeometry(0, row * 3, formWidth, row);
    m_joinRectangle->setGeometry(0, row * 4 + row / 4, formWidth, row);

    // The notices fill the bottom margin; the server name sits at the very bottom right.
    const int lineHeight = qMax(m_noteFont + 2, qMin(25, (bottom - ServerLine) / 5));
    // The lines stack up from the server strip; if they need more than the margin, they rise into
    // the form, which is why they are raised at the end.
    const int notesTop = height - ServerLine - 5 * lineHeight;
    // The notices share the form's side margin, but never more than 24 pixels.
    const int notesLeft = qMin(side, 24);
    for (int i = 0; i < int(m_notes.size()); ++i)
        m_notes[i]->setGeometry(notesLeft, notesTop + i * lineHeight, width - 2 * notesLeft,
                                lineHeight);
    // A 14-pixel strip, 12 of it used, ending 8 pixels before the right edge.
    m_server->setGeometry(0, height - ServerLine, width - 8, ServerLine - 2);
    for (QLabel *note : m_notes)
        note->raise();
}

} // namespace accounts
