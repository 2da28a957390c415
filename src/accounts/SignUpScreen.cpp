/*
 * Builds the sign-up page over a Backdrop without emblem. It has a translucent header with a back
 * picture and title, a wrapped warning, and a form of four labelled edit boxes plus the join
 * button. applyLayout records the height unit and fits the label, warning and title fonts to
 * heights derived from it. It then calls placeControls, which the backdrop's resize filter also
 * triggers, to set every geometry from the backdrop size and that unit.
 */
#include "accounts/SignUpScreen.h"

#include "accounts/Backdrop.h"
#include "accounts/Look.h"
#include "app/LayoutUnits.h"
#include "widgets/ClickableLabel.h"
#include "widgets/HoverFeedback.h"
#include "widgets/Pictures.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace accounts {

SignUpScreen::SignUpScreen(QWidget *page) : QObject(page)
{
    m_backdrop = new Backdrop(QStringLiteral("ImageJoinBackGround"), Backdrop::Emblem::None, page);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(m_backdrop);

    m_header = new widgets::RoundedRectangle(QStringLiteral("ImageJoin"), m_backdrop);
    // White at alpha 22 of 255, so the backdrop shows through the header.
    m_header->setFill(QColor(255, 255, 255, 22));
    m_back = new widgets::ClickableLabel(QStringLiteral("ImageJoinBack"), m_header);
    m_back->setScaledContents(true);
    // SignIn also calls this before the join page opens, so the back picture starts from its
    // normal look.
    showNormalBack();
    widgets::attachHover(m_back, widgets::HoverLook::BackPicture);
    m_title = new QLabel(QStringLiteral("회원가입"), m_header);
    m_title->setObjectName(QStringLiteral("TextJoinTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    Look::setTextColor(m_title, Qt::white);

    m_warning = new QLabel(QStringLiteral("가입후, 7일이내 제품등록되지 않으면 계정은 삭제됩니다."),
                           m_backdrop);
    m_warning->setObjectName(QStringLiteral("TextJoinWarning"));
    m_warning->setAlignment(Qt::AlignCenter);
    m_warning->setWordWrap(true);
    Look::setTextColor(m_warning, Qt::white);

    m_form = new QWidget(m_backdrop);
    m_form->setObjectName(QStringLiteral("LayoutJoin"));
    // Each entry gives the label's object name, the edit's object name, the caption and whether
    // input is masked; the loop fills m_labels and m_fields in the same order, so index i pairs
    // them.
    const struct {
        const char *label, *edit;
        QString caption;
        bool masked;
    } rows[] = {
        {"TextJoinID", "EditJoinID", QStringLiteral("아이디"), false},
        {"TextJoinPW", "EditJoinPW", QStringLiteral("비밀번호"), true},
        {"TextJoinPW2", "EditJoinPW2", QStringLiteral("비밀번호 확인"), true},
        {"TextJoinCompany", "EditJoinCompany", QStringLiteral("업체명"), false},
    };
    for (const auto &row : rows) {
        auto *label = new QLabel(row.caption, m_form);
        label->setObjectName(QString::fromLatin1(row.label));
        label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        Look::setTextColor(label, Qt::white);
        auto *edit = new QLineEdit(m_form);
        edit->setObjectName(QString::fromLatin1(row.edit));
        if (row.masked)
            edit->setEchoMode(QLineEdit::Password);
        // The sign-up fields use 20-pixel text, smaller than the 25 of the sign-in boxes.
        Look::styleFormEdit(edit, 20);
        m_labels.push_back(label);
        m_fields.push_back(edit);
    }
    const widgets::TextButton add =
        Look::roundButton(QStringLiteral("RectangleJoinAdd"), QStringLiteral("TextJoinAdd"),
                          QStringLiteral("가입하기"), m_form);
    m_addRectangle = add.rectangle;
    m_add = add.text;

    m_backdrop->installEventFilter(this);
    // An initial layout from a 450 by 855 client size, so the controls have sizes before any other
    // applyLayout call.
    applyLayout(app::LayoutUnits::fromClientSize(450, 855));
}

void SignUpScreen::applyLayout(const app::LayoutUnits &units)
{
    m_unitH = units.H;
    // The sizes follow the width, the rows and the header the height: on a wide window the texts
    // keep to what fits their row.
    using widgets::fittedPixels;
    // Labels are fitted to labelHeight, and the warning and the title to headerHeight, so all
    // three follow the stored unit.
    for (QLabel *label : m_labels)
        Look::setPixelFont(label, fittedPixels(units.u22, labelHeight()));
    Look::setPixelFont(m_warning, fittedPixels(units.u35, headerHeight()));
    Look::setPixelFont(m_title, fittedPixels(units.u15, headerHeight()), true);
    placeControls();
}

int SignUpScreen::headerHeight() const
{
    // For H 855: 855 / 14 is about 61.07, which rounds to 61; the header is never below 40.
    return qMax(40, app::LayoutUnits::roundHalfEven(m_unitH / 14.0));
}

int SignUpScreen::formHeight() const
{
    // For H 855: 427.5 rounds half to even, giving 428.
    return app::LayoutUnits::roundHalfEven(m_unitH / 2.0);
}

// For a 428 form: 428 / 5 = 85, half of that is 42, less 4 gives a 38-pixel label.
int SignUpScreen::labelHeight() const
{
    // Each of the five rows of the form is a label over its field.
    return formHeight() / 5 / 2 - 4;
}

bool SignUpScreen::eventFilter(QObject *watched, QEvent *event)
{
    // Only the backdrop's resizes are handled, and the event is always passed on.
    if (watched == m_backdrop && event->type() == QEvent::Resize)
        placeControls();
    return QObject::eventFilter(watched, event);
}

void SignUpScreen::showNormalBack()
{
    m_back->setPixmap(widgets::Pictures::back(false));
}

void SignUpScreen::placeControls()
{
    const int width = m_backdrop->width();
    const int height = m_backdrop->height();

    const int headerHeight = this->headerHeight();
    m_header->setGeometry(0, 0, width, headerHeight);
    // A square 12 pixels smaller than the header, 6 pixels from its top and therefore centred in
    // height.
    const int backSide = headerHeight - 12;
    m_back->setGeometry(10, 6, backSide, backSide);
    m_title->setGeometry(0, 0, width, headerHeight);
    // The title spans the whole header, so the back picture is raised above it to stay clickable.
    m_back->raise();

    // For H 855: 85.5 rounds half to even, giving 86.
    const int side = app::LayoutUnits::roundHalfEven(m_unitH / 10.0);
    // The warning starts 16 below the header, with half the side margin on the left and on the
    // right.
    m_warning->setGeometry(side / 2, headerHeight + 16, width - side, headerHeight);

    const int formHeight = this->formHeight();
    // The form is centred in height but starts at least 8 pixels below the warning;
    // geometry().bottom() is the last pixel row.
    const int formTop = qMax(m_warning->geometry().bottom() + 8, (height - formHeight) / 2);
    const int formWidth = qMax(1, width - 2 * side);
    m_form->setGeometry(side, formTop, formWidth, formHeight);
    // Four label-over-field rows plus a fifth for the button; for a 428 form a row is 85, a label
    // 38 and a field 43 high.
    const int row = formHeight / 5;
    const int half = row / 2;
    for (int i = 0; i < int(m_fields.size()); ++i) {
        m_labels[i]->setGeometry(4, i * row, formWidth - 4, labelHeight());
        m_fields[i]->setGeometry(0, i * row + half, formWidth, row - half);
    }
    // The button starts a quarter row into row 4 and is at most 56 high; for row 85 that is 21
    // down and min(64, 56) = 56.
    m_addRectangle->setGeometry(0, 4 * row + row / 4, formWidth, qMin(row - row / 4, 56));
}

} // namespace accounts
