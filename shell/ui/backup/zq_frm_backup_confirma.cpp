#include "shell/ui/backup/zq_frm_backup_confirma.h"

#include "framework/system/kv_user_interface.h"
#include "shell/ui/backup/zq_frm_backup_fazer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TZQFrmBackupConfirma::TZQFrmBackupConfirma(QWidget *parent) : TKVfrmDialog(parent)
{
    setWindowTitle(QStringLiteral("Backup Automático"));
    m_dtUltimoBackup = m_lib.GetDataUltimoBackup();
    m_qtdDiasUltimoBackup = m_dtUltimoBackup.isValid() ? m_dtUltimoBackup.daysTo(QDate::currentDate()) : 0;

    auto *layout = new QVBoxLayout(ClientArea());
    QString texto = QStringLiteral("O último Backup foi feito em %DATABACKUP% (%DIAS% atrás).");
    texto.replace(QStringLiteral("%DATABACKUP%"), m_dtUltimoBackup.toString(QStringLiteral("dd/MM/yyyy")));
    texto.replace(QStringLiteral("%DIAS%"), TextoDias(m_qtdDiasUltimoBackup));
    lblUltimoBackup = new QLabel(texto, ClientArea());
    lblAviso = new QLabel(QStringLiteral(" É extremamente aconselhável fazer um bakup atualizado  "), ClientArea());
    QFont bold = lblAviso->font();
    bold.setBold(true);
    lblAviso->setFont(bold);
    layout->addWidget(lblUltimoBackup);
    layout->addWidget(lblAviso);

    rbFazerAgora = new QRadioButton(QStringLiteral("Fazer agora"), ClientArea());
    rbFazerDepois = new QRadioButton(QStringLiteral("Fazer depois, perguntar novamente daqui"), ClientArea());
    rbNaoSolicitar = new QRadioButton(QStringLiteral("Não desejo mais solicitação automática de Backup"), ClientArea());
    // 0 stands for the empty count: shown blank, refused on OK.
    edtDias = new QSpinBox(ClientArea());
    edtDias->setRange(0, 90);
    edtDias->setSpecialValueText(QStringLiteral(" "));
    edtDias->setValue(0);
    edtDias->setEnabled(false);
    layout->addWidget(rbFazerAgora);
    auto *depois = new QHBoxLayout;
    depois->addWidget(rbFazerDepois);
    depois->addWidget(edtDias);
    depois->addWidget(new QLabel(QStringLiteral("dia(s)."), ClientArea()));
    depois->addStretch(1);
    layout->addLayout(depois);
    layout->addWidget(rbNaoSolicitar);
    layout->addStretch(1);
    rbFazerAgora->setChecked(true);
    for (QRadioButton *rb : {rbFazerAgora, rbFazerDepois, rbNaoSolicitar})
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                opcaoAlterada();
        });

    FazerBackup = [this] {
        auto *wizard = new TZQFrmBackupFazer(this);
        return wizard->exec();
    };
}

QString TZQFrmBackupConfirma::TextoDias(qint64 dias)
{
    return QString::number(dias) + (dias > 1 ? QStringLiteral(" dias") : QStringLiteral(" dia"));
}

void TZQFrmBackupConfirma::opcaoAlterada()
{
    const bool depois = rbFazerDepois->isChecked();
    edtDias->setValue(depois ? qBound(0, m_lib.GetQtdDiasBackup(), 90) : 0);
    edtDias->setEnabled(depois);
}

void TZQFrmBackupConfirma::btnOKClick()
{
    IKVUserInterface &ui = KVUserInterface::Current();
    if (rbFazerAgora->isChecked()) {
        if (FazerBackup() != KVModalResult::mrOk)
            return;
        m_lib.AtualizarDataBase();
        done(KVModalResult::mrOk);
    } else if (rbFazerDepois->isChecked()) {
        if (edtDias->value() <= 0) {
            ui.MessageBox(QStringLiteral("A quantidade de Dias deve ser maior que zero"),
                          QStringLiteral("Quantidade de Dias Inválido"), KVMsg::OK | KVMsg::IconWarning);
            return;
        }
        m_lib.SetQtdDiasBackup(edtDias->value());
        done(KVModalResult::mrOk);
    } else if (rbNaoSolicitar->isChecked()) {
        if (ui.MessageBox(QStringLiteral("Você solicitou o cancelamento do Backup Automático.\r\n\r\nConfirma?"),
                          QStringLiteral("Cancelar Backup Automático"), KVMsg::YesNo | KVMsg::IconQuestion) !=
            KVMsg::IdYes)
            return;
        m_lib.SetBackupAutomatico(false);
        done(KVModalResult::mrOk);
    }
}
