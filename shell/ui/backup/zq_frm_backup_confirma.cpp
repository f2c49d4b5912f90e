/*
 * Shows how old the last backup is and carries out one of three choices when OK is pressed. The
 * constructor writes the text and preselects the immediate backup; opcaoAlterada keeps the day
 * count in step with the chosen option. btnOKClick then runs the wizard, stores a new interval or
 * switches the reminder off, and closes the window only when that choice went through.
 */
#include "shell/ui/backup/zq_frm_backup_confirma.h"

#include "framework/system/kv_user_interface.h"
#include "shell/ui/backup/zq_frm_backup_fazer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TZQFrmBackupConfirma::TZQFrmBackupConfirma(QWidget *parent) : TKVfrmDialog(parent)
{
    setWindowTitle(QStringLiteral("Backup Automático"));
    m_dtUltimoBackup = m_lib.GetDataUltimoBackup();
    // An invalid date counts as 0 days, which avoids asking daysTo for a distance from no date.
    m_qtdDiasUltimoBackup = m_dtUltimoBackup.isValid() ? m_dtUltimoBackup.daysTo(QDate::currentDate()) : 0;

    auto *layout = new QVBoxLayout(ClientArea());
    QString texto = QStringLiteral("O último Backup foi feito em %DATABACKUP% (%DIAS% atrás).");
    texto.replace(QStringLiteral("%DATABACKUP%"), m_dtUltimoBackup.toString(QStringLiteral("dd/MM/yyyy")));
    // With a last backup on 07/03/2024 and today 10/03/2024 the text ends in "07/03/2024 (3 dias
    // atrás).". The two checks below may replace the whole sentence, and the later one wins.
    texto.replace(QStringLiteral("%DIAS%"), TextoDias(m_qtdDiasUltimoBackup));
    if (m_qtdDiasUltimoBackup == 0)
        texto = QStringLiteral("O último Backup foi feito hoje, ") +
                m_dtUltimoBackup.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char('.');
    // The schedule's base date stands in for a backup that was never made: say so.
    if (!m_lib.LerConfig(false).DataUltimoBackup.isValid())
        texto = QStringLiteral("Nenhum Backup foi feito ainda.");
    m_lblUltimoBackup = new QLabel(texto, ClientArea());
    m_lblUltimoBackup->setObjectName(u"lblUltimoBackup"_s);
    m_lblAviso = new QLabel(QStringLiteral(" É extremamente aconselhável fazer um bakup atualizado  "), ClientArea());
    m_lblAviso->setObjectName(u"lblAviso"_s);
    QFont bold = m_lblAviso->font();
    bold.setBold(true);
    m_lblAviso->setFont(bold);
    layout->addWidget(m_lblUltimoBackup);
    layout->addWidget(m_lblAviso);

    m_rbFazerAgora = new QRadioButton(QStringLiteral("Fazer agora"), ClientArea());
    m_rbFazerAgora->setObjectName(u"rbFazerAgora"_s);
    m_rbFazerDepois = new QRadioButton(QStringLiteral("Fazer depois, perguntar novamente daqui"), ClientArea());
    m_rbFazerDepois->setObjectName(u"rbFazerDepois"_s);
    m_rbNaoSolicitar = new QRadioButton(QStringLiteral("Não desejo mais solicitação automática de Backup"),
                                        ClientArea());
    m_rbNaoSolicitar->setObjectName(u"rbNaoSolicitar"_s);
    // 0 stands for the empty count: shown blank, refused on OK.
    m_edtDias = new QSpinBox(ClientArea());
    m_edtDias->setObjectName(u"edtDias"_s);
    m_edtDias->setRange(0, 90);
    m_edtDias->setSpecialValueText(QStringLiteral(" "));
    m_edtDias->setValue(0);
    m_edtDias->setEnabled(false);
    layout->addWidget(m_rbFazerAgora);
    auto *depois = new QHBoxLayout;
    depois->addWidget(m_rbFazerDepois);
    depois->addWidget(m_edtDias);
    depois->addWidget(new QLabel(QStringLiteral("dia(s)."), ClientArea()));
    depois->addStretch(1);
    layout->addLayout(depois);
    layout->addWidget(m_rbNaoSolicitar);
    layout->addStretch(1);
    // Checked before the signals are connected, so opcaoAlterada does not run during construction;
    // the count is already 0 and disabled, as this option needs.
    m_rbFazerAgora->setChecked(true);
    for (QRadioButton *rb : {m_rbFazerAgora, m_rbFazerDepois, m_rbNaoSolicitar})
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            // One click toggles two buttons, the one left and the one chosen. Only the chosen one
            // needs handling.
            if (on)
                opcaoAlterada();
        });

    // exec returns when the wizard closes, so the wizard can live on the stack for just that long.
    FazerBackup = [this] {
        TZQFrmBackupFazer wizard(this);
        return wizard.exec();
    };
}

QString TZQFrmBackupConfirma::TextoDias(qint64 dias)
{
    // Only counts above 1 take the plural: 0 and 1 give " dia", 2 gives " dias".
    return QString::number(dias) + (dias > 1 ? QStringLiteral(" dias") : QStringLiteral(" dia"));
}

void TZQFrmBackupConfirma::opcaoAlterada()
{
    const bool depois = m_rbFazerDepois->isChecked();
    // Offers the stored interval as the starting count, held to the box's range: 120 would be
    // offered as 90. For the other options 0 blanks the box.
    m_edtDias->setValue(depois ? qBound(0, m_lib.GetQtdDiasBackup(), 90) : 0);
    m_edtDias->setEnabled(depois);
}

void TZQFrmBackupConfirma::btnOKClick()
{
    IKVUserInterface &ui = KVUserInterface::Current();
    if (m_rbFazerAgora->isChecked()) {
        // A wizard that was cancelled leaves this window open, so another option can still be
        // chosen.
        if (FazerBackup() != KVModalResult::mrOk)
            return;
        // Reached only after the wizard answered mrOk; moving this above the call would touch the
        // schedule for a backup that was not made.
        m_lib.AtualizarDataBase();
        done(KVModalResult::mrOk);
    } else if (m_rbFazerDepois->isChecked()) {
        if (m_edtDias->value() <= 0) {
            ui.MessageBox(QStringLiteral("A quantidade de Dias deve ser maior que zero"),
                          QStringLiteral("Quantidade de Dias Inválido"),
                          KVMsg::OK | KVMsg::IconWarning);
            return;
        }
        m_lib.SetQtdDiasBackup(m_edtDias->value());
        done(KVModalResult::mrOk);
    } else if (m_rbNaoSolicitar->isChecked()) {
        // An answer other than Yes returns to the window with the reminder unchanged.
        if (ui.MessageBox(QStringLiteral("Você solicitou o cancelamento do Backup Automático.\r\n\r\nConfirma?"),
                          QStringLiteral("Cancelar Backup Automático"),
                          KVMsg::YesNo | KVMsg::IconQuestion) != KVMsg::IdYes)
            return;
        m_lib.SetBackupAutomatico(false);
        done(KVModalResult::mrOk);
    }
}
