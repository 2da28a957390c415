/*
 * Builds the "경보 확인" dialog, lays out its widgets and wires them: the preset box switches the text
 * field's placeholder, "확인 저장" only emits saveRequested, and "취소" rejects. start() resets the form
 * before each showing, and choice() reads it back as a 1-based reason code plus the typed text for
 * the owner to check and save.
 */
#include "alarms/AckDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace alarms {

AckDialog::AckDialog(QWidget *parent)
    : QDialog(parent), m_heading(new QLabel(this)), m_reason(new QComboBox(this)),
      m_comment(new QLineEdit(this)), m_save(new QPushButton(QStringLiteral("확인 저장"), this)),
      m_cancel(new QPushButton(QStringLiteral("취소"), this))
{
    setObjectName(QStringLiteral("AckDialog"));
    setWindowTitle(QStringLiteral("경보 확인"));
    m_heading->setObjectName(QStringLiteral("AckHeading"));
    m_heading->setWordWrap(true);
    m_reason->setObjectName(QStringLiteral("AckReason"));
    m_reason->addItems(ackReasons());
    m_comment->setObjectName(QStringLiteral("AckComment"));
    m_save->setObjectName(QStringLiteral("AckSave"));
    m_cancel->setObjectName(QStringLiteral("AckCancel"));
    // With auto-default off, neither button becomes the dialog's default, so Enter in the text
    // field clicks neither of them.
    m_save->setAutoDefault(false);
    m_cancel->setAutoDefault(false);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("조치 내용"), m_reason);
    form->addRow(QString(), m_comment);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(420);

    // index + 1 is the stored reason code: only the last preset (code 6) gets the prompt that asks
    // for text, and every other preset gets the optional-memo hint.
    connect(m_reason, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_comment->setPlaceholderText(index + 1 == TypedReasonCode
                                          ? QStringLiteral("조치 내용을 입력해 주세요")
                                          : QStringLiteral("메모 (선택)"));
    });
    // The dialog is not closed here; its owner checks the choice first and closes it only after a
    // save that succeeds.
    connect(m_save, &QPushButton::clicked, this, &AckDialog::saveRequested);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void AckDialog::start(const QString &heading)
{
    m_heading->setText(heading);
    // Index -1 leaves nothing chosen, so choice() gives reason code 0, which commentOf refuses.
    // The index change can set the memo hint, so the placeholder is cleared after it.
    m_reason->setCurrentIndex(-1);
    m_comment->clear();
    m_comment->setPlaceholderText(QString());
}

AckChoice AckDialog::choice() const
{
    // The combo's 0-based index becomes the 1-based code: -1 gives 0 (none), and 5 gives 6, the
    // typed reason.
    return {m_reason->currentIndex() + 1, m_comment->text()};
}

QString AckDialog::heading() const
{
    return m_heading->text();
}

} // namespace alarms
