/*
 * Edits the total of shares or quotas and the answer on dispersed capital, with m_total as the one
 * model behind all the fields. The constructor loads the stored row into it and fills the widgets;
 * Calcular then writes the derived figures back to the model and to the read-only fields.
 * btnOKClick refuses a text that is no number, recalculates, checks the typed values against the
 * stored shareholders and only then hands the model to TAcionistaGravacao. mrOk is set only after
 * that save has returned, so a caller can take it as the sign to reload.
 */
#include "registration/ui/shareholders/frm_acionista_total.h"

#include "entities/registration/participacao.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "registration/shareholders/acionista_gravacao.h"
#include "registration/ui/sections/campos_secao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpressionValidator>

using namespace Qt::StringLiterals;

TFrmAcionistaTotal::TFrmAcionistaTotal(QWidget *parent) : TKVfrmDialog(parent)
{
    setWindowTitle(u"Acionistas / Quotistas - TOTAL"_s);
    auto *f = new QFormLayout(ClientArea());
    m_cbPulverizado = new QComboBox(ClientArea());
    m_cbPulverizado->setObjectName(u"cbPulverizado"_s);
    m_cbPulverizado->addItems({u"Sim"_s, u"Não"_s});
    m_edtQuotasTotal = new QLineEdit(ClientArea());
    m_edtQuotasTotal->setObjectName(u"edtQuotasTotal"_s);
    m_edtQuotasTotal->setAlignment(Qt::AlignRight);
    // Only the characters and the length are limited here, so a text such as "1,,2" can still be
    // typed. Whether it is a whole number is left to LerQuantidade.
    m_edtQuotasTotal->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"[0-9.,]{0,24}"_s), m_edtQuotasTotal));
    m_edtPercentualUsado = KVCamposSecao::CampoTotal(ClientArea(), u"edtPercentualUsado"_s);
    m_edtTotal = KVCamposSecao::CampoTotal(ClientArea(), u"edtTotal"_s);
    m_edtRestante = KVCamposSecao::CampoTotal(ClientArea(), u"edtRestante"_s);
    f->addRow(u"Totalmente Pulverizado ?:"_s, m_cbPulverizado);
    f->addRow(u"Total de Ações/Quotas:"_s, m_edtQuotasTotal);
    f->addRow(u"Total em Porcentagem:"_s, m_edtPercentualUsado);
    f->addRow(u"Total em Ações/Quotas:"_s, m_edtTotal);
    f->addRow(u"Ações/Quotas Restantes:"_s, m_edtRestante);

    TAcionista_TotalDAL().GetAcionistaTotal(m_total);
    // Only a stored "Não" selects that entry; an empty value shows as "Sim".
    m_cbPulverizado->setCurrentText(m_total.AsString(u"pulverizado"_s) == u"Não"_s ? u"Não"_s : u"Sim"_s);
    const qlonglong total = m_total.Value(u"quotas_total"_s).toLongLong();
    m_edtQuotasTotal->setText(total == 0 ? QString() : QLocale().toString(total));
    connect(m_edtQuotasTotal, &QLineEdit::editingFinished, this, &TFrmAcionistaTotal::Calcular);
    // setText does not emit editingFinished, so the derived fields need this first call.
    Calcular();
}

void TFrmAcionistaTotal::showEvent(QShowEvent *event)
{
    TKVfrmDialog::showEvent(event);
    m_cbPulverizado->setFocus();
}

void TFrmAcionistaTotal::Calcular()
{
    // A text that is no whole number counts as none here; OK refuses it.
    const qint64 total = TAcionistaGravacao::LerQuantidade(m_edtQuotasTotal->text()).value_or(0);
    // The used quotas come from the loaded row and are not changed by typing. With 250 used, a
    // typed 1000 leaves 750 and a typed 200 leaves -50, which is shown as it is; the refusal waits
    // for OK.
    const qint64 usadas = m_total.Value(u"quotas_usadas"_s).toLongLong();
    m_total.SetValue(u"quotas_total"_s, static_cast<double>(total));
    m_total.SetValue(u"quotas_restante"_s, static_cast<double>(total - usadas));
    m_total.SetValue(u"percentual_usado"_s, Participacao::Percentual(usadas, total));
    const QLocale local;
    m_edtPercentualUsado->setText(KVCamposSecao::TextoPercentual(m_total.AsCurrency(u"percentual_usado"_s)));
    m_edtTotal->setText(total == 0 ? QString() : local.toString(total));
    m_edtRestante->setText(local.toString(total - usadas));
}

void TFrmAcionistaTotal::btnOKClick()
{
    // This test must come before Calcular, which turns an unreadable text into 0 and would hide
    // the typing error.
    if (!TAcionistaGravacao::LerQuantidade(m_edtQuotasTotal->text())) {
        KVWindows::MessageBox(u"O Total de Ações/Quotas \""_s + m_edtQuotasTotal->text().trimmed() +
                                  u"\" não é um número inteiro."_s,
                              u"Atenção"_s,
                              KVMsg::IconWarning);
        m_edtQuotasTotal->setFocus();
        return;
    }
    // Recalculated so that the model holds the total of the text as it stands now, whatever
    // editingFinished did before.
    Calcular();
    const bool pulverizado = m_cbPulverizado->currentText() == u"Sim"_s;
    m_total.SetValue(u"pulverizado"_s, m_cbPulverizado->currentText());
    try {
        if (pulverizado) {
            const int acima = TAcionistaGravacao::QuantidadeAcimaDe5();
            if (acima > 0) {
                KVWindows::MessageBox(u"A operadora possui "_s + QString::number(acima) +
                                          u" quotista(s) com mais de 5%. Não pode pulverizar."_s,
                                      u"Atenção"_s,
                                      KVMsg::IconWarning);
                return;
            }
        }
        // Equality passes: with 1000 quotas used, a total of 1000 is accepted and 999 is refused.
        // The check also holds for a dispersed capital and comes before the deletion is offered.
        const qint64 usadas = m_total.Value(u"quotas_usadas"_s).toLongLong();
        if (usadas > m_total.Value(u"quotas_total"_s).toLongLong()) {
            KVWindows::MessageBox(u"Foram identificados erros, por favor corrija: \n\n"
                                  u"A quantidade de cotas total, não pode ser menor que as já lançadas ("_s +
                                      QLocale().toString(usadas) + u")\n"_s,
                                  u"Erros"_s,
                                  KVMsg::IconWarning);
            return;
        }
        bool excluirAcionistas = false;
        // An answer other than Yes leaves the flag false but does not cancel: SalvarTotal still
        // runs.
        if (pulverizado && TAcionistaGravacao::Quantidade() > 0)
            excluirAcionistas = KVWindows::MessageBox(u"Para a opção pulverizado não pode existir acionistas ! \n"
                                                      u"Deseja excluir os acionistas atualmente cadastrados ?"_s,
                                                      u"Atenção"_s,
                                                      KVMsg::YesNo | KVMsg::IconQuestion) == KVMsg::IdYes;
        TAcionistaGravacao::SalvarTotal(m_total, excluirAcionistas);
    } catch (const std::exception &e) {
        // A failure in the checks or in the save ends here, with the dialog left open and the
        // typed values kept.
        KVWindows::MessageBox(
            u"Erro ao salvar os dados.\n"_s + QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
        return;
    }
    done(KVModalResult::mrOk);
}
