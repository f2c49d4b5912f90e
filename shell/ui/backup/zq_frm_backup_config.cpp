/*
 * Edits one settings record, m_config, through the window's widgets. Signals from the widgets
 * write into the record, the due date is worked out again from it, and mostrar copies the record
 * back to the screen with signals blocked. Switching the reminder off clears the interval and both
 * schedule dates. The edits are saved only by btnOKClick, after its checks on the interval, the
 * folder and the due date have passed.
 */
#include "shell/ui/backup/zq_frm_backup_config.h"

#include "framework/files/kv_io.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/ui/kv_campo_limitado.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The empty base date: the date edit's minimum, shown blank.
const QDate kDataVazia(1900, 1, 1);

QLineEdit *readOnlyEdit(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    return e;
}

// An invalid date gives an empty text, so a due date that is not set leaves its box blank.
QString dateText(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

int warn(const QString &text, const QString &caption)
{
    return KVUserInterface::Current().MessageBox(text, caption, KVMsg::OK | KVMsg::IconWarning);
}

// A date typed over what the box shows, section by section, as in a masked edit: the
// first digit typed in a section starts it again. The plain date box refuses a digit
// typed where a section is already full, which is where a click leaves the cursor.
class TDataDigitavel : public QDateEdit {
public:
    // Mouse presses land on the inner line edit and not on the date box, so the filter has to sit
    // there to see them.
    explicit TDataDigitavel(QWidget *parent) : QDateEdit(parent) { lineEdit()->installEventFilter(this); }

protected:
    // Selects the whole section before its first digit, so that the digit replaces the old value.
    // With 25/12/2024 and the cursor in the day, typing 0 selects 25 and replaces it; 5 then finds
    // the section already started, is added to it, and the day becomes 05.
    void keyPressEvent(QKeyEvent *event) override
    {
        const bool digito = !event->text().isEmpty() && event->text().at(0).isDigit();
        if (digito && !isReadOnly()) {
            if (m_secaoDigitada != currentSectionIndex()) {
                setSelectedSection(currentSection());
                m_secaoDigitada = currentSectionIndex();
            }
        } else {
            // A key that is not a digit, such as an arrow or Backspace, ends the run of typing:
            // the next digit starts its section again, even if it is the same one.
            m_secaoDigitada = -1;
        }
        QDateEdit::keyPressEvent(event);
    }
    void focusInEvent(QFocusEvent *event) override
    {
        // Typing from an earlier visit must not count, or the first digit after coming back would
        // be added to a full section.
        m_secaoDigitada = -1;
        QDateEdit::focusInEvent(event);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A click may return to the section typed last, so the memory is cleared here too. The
        // press still goes on to the base class, which lets the cursor move as usual.
        if (event->type() == QEvent::MouseButtonPress)
            m_secaoDigitada = -1;
        return QDateEdit::eventFilter(watched, event);
    }

private:
    int m_secaoDigitada = -1;
};

} // namespace

TZQFrmBackupConfig::TZQFrmBackupConfig(QWidget *parent) : TKVfrmDialog(parent)
{
    setWindowTitle(QStringLiteral("Configurações do Backup"));
    resize(480, 300);
    QWidget *area = ClientArea();
    auto *layout = new QVBoxLayout(area);

    auto *rowAuto = new QHBoxLayout;
    m_chkAutomatico = new QCheckBox(QStringLiteral("Executar o Backup automaticamenete a cada "), area);
    m_chkAutomatico->setObjectName(u"chkAutomatico"_s);
    m_edtDias = new QSpinBox(area);
    m_edtDias->setObjectName(u"edtDias"_s);
    // Zero is in the range because it is what the box shows while the reminder is off; btnOKClick
    // refuses it when the reminder is on.
    m_edtDias->setRange(0, 90);
    rowAuto->addWidget(m_chkAutomatico);
    rowAuto->addWidget(m_edtDias);
    rowAuto->addWidget(new QLabel(QStringLiteral("dia(s)"), area));
    rowAuto->addStretch(1);
    layout->addLayout(rowAuto);

    auto *proximo = new QGroupBox(QStringLiteral("Próximo Backup:"), area);
    auto *gp = new QGridLayout(proximo);
    m_edtDataBase = new TDataDigitavel(proximo);
    m_edtDataBase->setObjectName(u"edtDataBase"_s);
    m_edtDataBase->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_edtDataBase->setCalendarPopup(true);
    m_edtDataBase->setMinimumDate(kDataVazia);
    // Qt shows this text in place of the minimum date. It is a blank and not an empty string,
    // because an empty one turns the feature off.
    m_edtDataBase->setSpecialValueText(QStringLiteral(" "));
    m_edtDataPrevista = readOnlyEdit(proximo);
    m_edtDataPrevista->setObjectName(u"edtDataPrevista"_s);
    gp->addWidget(new QLabel(QStringLiteral("Data Base:"), proximo), 0, 0);
    gp->addWidget(m_edtDataBase, 0, 1);
    gp->addWidget(new QLabel(QStringLiteral("Data Prevista:"), proximo), 0, 2);
    gp->addWidget(m_edtDataPrevista, 0, 3);
    layout->addWidget(proximo);

    auto *rowPasta = new QHBoxLayout;
    m_edtPasta = new QLineEdit(area);
    m_edtPasta->setObjectName(u"edtPasta"_s);
    KVCampoLimitado::Limitar(m_edtPasta, 255, u"Pasta"_s);
    auto *browse = new QPushButton(QStringLiteral("..."), area);
    // Otherwise Enter in the window could press this button and open the folder picker.
    browse->setAutoDefault(false);
    rowPasta->addWidget(new QLabel(QStringLiteral("Pasta Padrão:"), area));
    rowPasta->addWidget(m_edtPasta, 1);
    rowPasta->addWidget(browse);
    layout->addLayout(rowPasta);

    auto *ultimo = new QGroupBox(QStringLiteral("Último Backup:"), area);
    auto *gu = new QGridLayout(ultimo);
    m_edtDataUltimo = readOnlyEdit(ultimo);
    m_edtDataUltimo->setObjectName(u"edtDataUltimo"_s);
    m_edtHoraUltimo = readOnlyEdit(ultimo);
    m_edtHoraUltimo->setObjectName(u"edtHoraUltimo"_s);
    gu->addWidget(new QLabel(QStringLiteral("Data:"), ultimo), 0, 0);
    gu->addWidget(m_edtDataUltimo, 0, 1);
    gu->addWidget(new QLabel(QStringLiteral("Hora:"), ultimo), 0, 2);
    gu->addWidget(m_edtHoraUltimo, 0, 3);
    layout->addWidget(ultimo);
    layout->addStretch(1);

    SelecionarPasta = [this](const QString &current) {
        // Qt's own dialog offers a button for a new folder.
        return QFileDialog::getExistingDirectory(this,
                                                 QStringLiteral("Selecione a Pasta"),
                                                 current,
                                                 QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    };

    // The row, created when missing (an empty row stays even when the window is cancelled).
    m_config = m_lib.LerConfig(true);
    // The due date is taken from the library first and the rule applied after it, so that a
    // reminder that is off still ends up with no due date.
    m_config.DataPrevista = m_lib.GetDataPrevista(m_config.DiasBackup);
    aplicarRegraAutomatico();
    mostrar();

    // Ticking the box starts the schedule today. The rule left the interval at 0 while it was off,
    // so on 10/03/2024 both dates become 10/03/2024, and choosing 7 days then moves the due date
    // to 17/03/2024.
    connect(m_chkAutomatico, &QCheckBox::toggled, this, [this](bool on) {
        m_config.BackupAutomatico = on ? QStringLiteral("S") : QStringLiteral("N");
        if (on)
            m_config.DataStart = QDate::currentDate();
        aplicarRegraAutomatico();
        recalcularPrevista();
        mostrar();
    });
    connect(m_edtDias, &QSpinBox::valueChanged, this, [this](int value) {
        m_config.DiasBackup = value;
        recalcularPrevista();
        mostrar();
    });
    connect(m_edtDataBase, &QDateEdit::dateChanged, this, [this](const QDate &date) {
        // The blank date is kept in the record as an invalid QDate, which in turn leaves the due
        // date empty.
        m_config.DataStart = date == kDataVazia ? QDate() : date;
        recalcularPrevista();
        // Only the due date is shown again: setting the base date back into its box while
        // it is typed would undo the typing.
        m_edtDataPrevista->setText(dateText(m_config.DataPrevista));
    });
    // Once the typing is over the box can be filled from the record again without disturbing the
    // cursor.
    connect(m_edtDataBase, &QDateEdit::editingFinished, this, [this] { mostrar(); });
    connect(m_edtPasta, &QLineEdit::textChanged, this, [this](const QString &text) { m_config.Pasta = text; });
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString folder = SelecionarPasta(m_edtPasta->text());
        // A cancelled picker gives an empty name and the folder stays as it was.
        if (!folder.isEmpty()) {
            m_config.Pasta = folder;
            mostrar();
        }
    });
}

bool TZQFrmBackupConfig::automatico() const { return KVString::ToBoolean(m_config.BackupAutomatico); }

void TZQFrmBackupConfig::aplicarRegraAutomatico()
{
    if (!automatico()) {
        m_config.DiasBackup = 0;
        m_config.DataStart = QDate();
        m_config.DataPrevista = QDate();
    }
}

// Base date plus interval: 28/02/2024 and 5 days give 04/03/2024. With the reminder off nothing is
// done here, since aplicarRegraAutomatico has already cleared the date.
void TZQFrmBackupConfig::recalcularPrevista()
{
    if (automatico())
        m_config.DataPrevista = m_config.DataStart.isValid() ? m_config.DataStart.addDays(m_config.DiasBackup)
                                                             : QDate();
}

void TZQFrmBackupConfig::mostrar()
{
    // Without the blockers these setters would run the handlers, which write to m_config and call
    // mostrar again; a change of the check box would even move the base date to today.
    const QSignalBlocker b1(m_chkAutomatico), b2(m_edtDias), b3(m_edtDataBase), b4(m_edtPasta);
    const bool on = automatico();
    m_chkAutomatico->setChecked(on);
    m_edtDias->setValue(qBound(0, m_config.DiasBackup, 90));
    m_edtDias->setEnabled(on);
    m_edtDataBase->setDate(m_config.DataStart.isValid() ? m_config.DataStart : kDataVazia);
    m_edtDataBase->setReadOnly(!on);
    m_edtDataPrevista->setText(dateText(m_config.DataPrevista));
    // setText moves the cursor to the end and drops the undo history, so a folder that is already
    // shown is left alone.
    if (m_edtPasta->text() != m_config.Pasta)
        m_edtPasta->setText(m_config.Pasta);
    // The mask is filled from bare digits: 5 March 2024 goes in as 05032024. Without a last backup
    // an empty text goes in.
    m_edtDataUltimo->setText(KVString::ApplyEditMask(
        m_config.DataUltimoBackup.isValid() ? m_config.DataUltimoBackup.toString(QStringLiteral("ddMMyyyy"))
                                            : QString(),
        QStringLiteral("##/##/####;0; ")));
    m_edtHoraUltimo->setText(KVString::ApplyEditMask(m_config.HoraUltimoBackup, QStringLiteral("##:##:##;0; ")));
}

// A check that fails shows its message and returns, leaving the window open and the row unsaved.
void TZQFrmBackupConfig::btnOKClick()
{
    m_config.Pasta = m_edtPasta->text().trimmed();
    if (automatico() && m_config.DiasBackup <= 0) {
        warn(QStringLiteral("A quantidade de Dias deve ser maior que zero"),
             QStringLiteral("Quantidade de Dias Inválido"));
        return;
    }
    if (m_config.Pasta.isEmpty() || !TKVDirectory::Exists(m_config.Pasta)) {
        warn(QStringLiteral("O Local da pasta indicada não existe.\r\n\r\nPasta: ") + m_config.Pasta,
             QStringLiteral("Pasta Inválida"));
        return;
    }
    const QDate hoje = QDate::currentDate();
    // A due date of today is accepted. Base 01/03/2024 with 7 days gives 08/03/2024, which passes
    // on that day and is refused on the 9th. A blank base date has no due date and is refused as
    // well.
    if (automatico() && !(m_config.DataPrevista.isValid() && m_config.DataPrevista >= hoje)) {
        warn(QStringLiteral("A Data Prevista (") + dateText(m_config.DataPrevista) +
                 QStringLiteral(") é menor que a data atual (") + dateText(hoje) +
                 QStringLiteral(").\r\nAltere a Data Base ou a quantidade de dias."),
             QStringLiteral("A Data Prevista inferior a data atual"));
        return;
    }
    // Added after the folder check, so that the stored folder can be joined directly to a file
    // name.
    if (!m_config.Pasta.endsWith(QLatin1Char('/')))
        m_config.Pasta += QLatin1Char('/');
    m_lib.GravarConfig(m_config);
    done(KVModalResult::mrOk);
}
