#include "shell/ui/backup/zq_frm_backup_config.h"

#include "framework/files/kv_io.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The empty base date: the date edit's minimum, shown blank.
const QDate kDataVazia(1900, 1, 1);

QLineEdit *readOnlyEdit(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    return e;
}

QString dateText(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

int warn(const QString &text, const QString &caption)
{
    return KVUserInterface::Current().MessageBox(text, caption, KVMsg::OK | KVMsg::IconWarning);
}

} // namespace

TZQFrmBackupConfig::TZQFrmBackupConfig(QWidget *parent) : TKVfrmDialog(parent)
{
    setWindowTitle(QStringLiteral("Configurações do Backup"));
    resize(480, 300);
    QWidget *area = ClientArea();
    auto *layout = new QVBoxLayout(area);

    auto *rowAuto = new QHBoxLayout;
    chkAutomatico = new QCheckBox(QStringLiteral("Executar o Backup automaticamenete a cada "), area);
    edtDias = new QSpinBox(area);
    edtDias->setRange(0, 90);
    rowAuto->addWidget(chkAutomatico);
    rowAuto->addWidget(edtDias);
    rowAuto->addWidget(new QLabel(QStringLiteral("dia(s)"), area));
    rowAuto->addStretch(1);
    layout->addLayout(rowAuto);

    auto *proximo = new QGroupBox(QStringLiteral("Próximo Backup:"), area);
    auto *gp = new QGridLayout(proximo);
    edtDataBase = new QDateEdit(proximo);
    edtDataBase->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtDataBase->setCalendarPopup(true);
    edtDataBase->setMinimumDate(kDataVazia);
    edtDataBase->setSpecialValueText(QStringLiteral(" "));
    edtDataPrevista = readOnlyEdit(proximo);
    gp->addWidget(new QLabel(QStringLiteral("Data Base:"), proximo), 0, 0);
    gp->addWidget(edtDataBase, 0, 1);
    gp->addWidget(new QLabel(QStringLiteral("Data Prevista:"), proximo), 0, 2);
    gp->addWidget(edtDataPrevista, 0, 3);
    layout->addWidget(proximo);

    auto *rowPasta = new QHBoxLayout;
    edtPasta = new QLineEdit(area);
    edtPasta->setMaxLength(255);
    auto *browse = new QPushButton(QStringLiteral("..."), area);
    browse->setAutoDefault(false);
    rowPasta->addWidget(new QLabel(QStringLiteral("Pasta Padrão:"), area));
    rowPasta->addWidget(edtPasta, 1);
    rowPasta->addWidget(browse);
    layout->addLayout(rowPasta);

    auto *ultimo = new QGroupBox(QStringLiteral("Último Backup:"), area);
    auto *gu = new QGridLayout(ultimo);
    edtDataUltimo = readOnlyEdit(ultimo);
    edtHoraUltimo = readOnlyEdit(ultimo);
    gu->addWidget(new QLabel(QStringLiteral("Data:"), ultimo), 0, 0);
    gu->addWidget(edtDataUltimo, 0, 1);
    gu->addWidget(new QLabel(QStringLiteral("Hora:"), ultimo), 0, 2);
    gu->addWidget(edtHoraUltimo, 0, 3);
    layout->addWidget(ultimo);
    layout->addStretch(1);

    SelecionarPasta = [this](const QString &current) {
        // Qt's own dialog offers a button for a new folder.
        return QFileDialog::getExistingDirectory(this, QStringLiteral("Selecione a Pasta"), current,
                                                 QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    };

    // The row, created when missing (an empty row stays even when the window is cancelled).
    m_config = m_lib.LerConfig(true);
    m_config.DataPrevista = m_lib.GetDataPrevista(m_config.DiasBackup);
    aplicarRegraAutomatico();
    mostrar();

    connect(chkAutomatico, &QCheckBox::toggled, this, [this](bool on) {
        m_config.BackupAutomatico = on ? QStringLiteral("S") : QStringLiteral("N");
        if (on)
            m_config.DataStart = QDate::currentDate();
        aplicarRegraAutomatico();
        recalcularPrevista();
        mostrar();
    });
    connect(edtDias, &QSpinBox::valueChanged, this, [this](int value) {
        m_config.DiasBackup = value;
        recalcularPrevista();
        mostrar();
    });
    connect(edtDataBase, &QDateEdit::dateChanged, this, [this](const QDate &date) {
        m_config.DataStart = date == kDataVazia ? QDate() : date;
        recalcularPrevista();
        mostrar();
    });
    connect(edtPasta, &QLineEdit::textChanged, this, [this](const QString &text) { m_config.Pasta = text; });
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString folder = SelecionarPasta(edtPasta->text());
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

void TZQFrmBackupConfig::recalcularPrevista()
{
    if (automatico())
        m_config.DataPrevista = m_config.DataStart.isValid() ? m_config.DataStart.addDays(m_config.DiasBackup) : QDate();
}

void TZQFrmBackupConfig::mostrar()
{
    const QSignalBlocker b1(chkAutomatico), b2(edtDias), b3(edtDataBase), b4(edtPasta);
    const bool on = automatico();
    chkAutomatico->setChecked(on);
    edtDias->setValue(qBound(0, m_config.DiasBackup, 90));
    edtDias->setEnabled(on);
    edtDataBase->setDate(m_config.DataStart.isValid() ? m_config.DataStart : kDataVazia);
    edtDataBase->setReadOnly(!on);
    edtDataPrevista->setText(dateText(m_config.DataPrevista));
    if (edtPasta->text() != m_config.Pasta)
        edtPasta->setText(m_config.Pasta);
    edtDataUltimo->setText(KVString::ApplyEditMask(m_config.DataUltimoBackup.isValid()
                                                       ? m_config.DataUltimoBackup.toString(QStringLiteral("ddMMyyyy"))
                                                       : QString(),
                                                   QStringLiteral("##/##/####;0; ")));
    edtHoraUltimo->setText(KVString::ApplyEditMask(m_config.HoraUltimoBackup, QStringLiteral("##:##:##;0; ")));
}

void TZQFrmBackupConfig::btnOKClick()
{
    m_config.Pasta = edtPasta->text().trimmed();
    if (automatico() && m_config.DiasBackup <= 0) {
        warn(QStringLiteral("A quantidade de Dias deve ser maior que zero"), QStringLiteral("Quantidade de Dias Inválido"));
        return;
    }
    if (m_config.Pasta.isEmpty() || !TKVDirectory::Exists(m_config.Pasta)) {
        warn(QStringLiteral("O Local da pasta indicada não existe.\r\n\r\nPasta: ") + m_config.Pasta,
             QStringLiteral("Pasta Inválida"));
        return;
    }
    const QDate hoje = QDate::currentDate();
    if (automatico() && !(m_config.DataPrevista.isValid() && m_config.DataPrevista >= hoje)) {
        warn(QStringLiteral("A Data Prevista (") + dateText(m_config.DataPrevista) +
                 QStringLiteral(") é menor que a data atual (") + dateText(hoje) +
                 QStringLiteral(").\r\nAltere a Data Base ou a quantidade de dias."),
             QStringLiteral("A Data Prevista inferior a data atual"));
        return;
    }
    if (!m_config.Pasta.endsWith(QLatin1Char('/')))
        m_config.Pasta += QLatin1Char('/');
    m_lib.GravarConfig(m_config);
    done(KVModalResult::mrOk);
}
