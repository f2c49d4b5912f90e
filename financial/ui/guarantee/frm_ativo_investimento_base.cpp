/*
 * Shows one investment row in a form, lets the user edit it and saves it on OK. The constructor
 * copies the row and fills the shared fields; the layout's subclass then appends its own rows to
 * the same form. On OK the data goes from the widgets into the copy, through the layout's rule,
 * and from there to the database layer, so the caller's row is not touched. The type of asset can
 * be typed or picked from a lookup, and both ways end in edtTipoBemExit, which shows its
 * description.
 */
#include "financial/ui/guarantee/frm_ativo_investimento_base.h"

#include "entities/ui/lookup/foltra_pesquisa.h"
#include "financial/ui/guarantee/ativo_campos.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_campo_limitado.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

// Runs before the subclass exists, so it touches only the shared fields. The pure virtual methods
// cannot be called from here; they come into play on OK.
TFrmAtivoInvestimentoBase::TFrmAtivoInvestimentoBase(const TAtivoRegistro &registro,
                                                     const TCampos &campos,
                                                     QWidget *parent)
    : TKVfrmDialog(parent), m_registro(registro)
{
    setWindowTitle(u"Ativo de Investimento"_s);
    QWidget *area = ClientArea();
    m_form = new QFormLayout(area);
    // TravarPorCustodia compares the chosen text with the literal OUTROS, so this item and that
    // comparison have to change together.
    m_cbxCustodia = AtivoCampos::CriarLista(area, u"cbxCustodia"_s, {u"CBLC"_s, u"CETIP"_s, u"OUTROS"_s, u"SELIC"_s});
    m_edtCodigoAtivo = KVWidgets::Named(new QLineEdit(area), u"edtCodigoAtivo"_s);
    // The length comes from the layout: 50 characters in TFrmAtivoInvestimento, 20 in
    // TFrmAtivoInvestimento2016.
    KVCampoLimitado::Limitar(m_edtCodigoAtivo, campos.TamanhoCodigo);
    m_edtDataEmissao = AtivoCampos::CriarData(area, u"edtDataEmissao"_s);
    m_edtDataVencimento = AtivoCampos::CriarData(area, u"edtDataVencimento"_s);
    m_edtTipoOutros = KVWidgets::Named(new QLineEdit(area), u"edtTipoOutros"_s);
    KVCampoLimitado::Limitar(m_edtTipoOutros, 20);
    const AtivoCampos::TLinhaTipoBem linhaTipo = AtivoCampos::CriarLinhaTipoBem(area);
    m_edtTipoBem = linhaTipo.codigo;
    m_btnTipoBem = linhaTipo.botao;
    m_lblTipoBemDescricao = linhaTipo.descricao;
    m_edtQuantidade = AtivoCampos::CriarValor(area, u"edtQuantidade"_s, u"###,###,##0.00"_s);
    m_edtPrecoUnitario = AtivoCampos::CriarValor(area, u"edtPrecoUnitario"_s, u"###,###,###,###0.00"_s);
    m_edtValorContabil = AtivoCampos::CriarValor(area, u"edtValorContabil"_s, u"###,###,###,###0.00"_s);

    m_form->addRow(u"Custódia:"_s, m_cbxCustodia);
    m_form->addRow(
        u"Código Ativo:"_s,
        AtivoCampos::LinhaComInformacao(area,
                                        m_edtCodigoAtivo,
                                        AtivoCampos::CriarInformacao(area,
                                                                     u"imgCodigoAtivo"_s,
                                                                     u"Código Ativo|Obtenha este código junto a "
                                                                     "instituição<br>detentora do investimento."_s)));
    m_form->addRow(u"Data Emissão:"_s, m_edtDataEmissao);
    m_form->addRow(u"Data Vencimento:"_s,
                   AtivoCampos::LinhaComInformacao(
                       area,
                       m_edtDataVencimento,
                       AtivoCampos::CriarInformacao(area, u"imgDataVencimento"_s, campos.AvisoVencimento)));
    m_form->addRow(u"Tipo Outros:"_s, m_edtTipoOutros);
    m_form->addRow(u"Tipo do Bem:"_s, linhaTipo.linha);
    m_form->addRow(u"Quantidade:"_s, m_edtQuantidade);
    m_form->addRow(u"Preço Unitário:"_s, m_edtPrecoUnitario);
    m_form->addRow(u"Valor Contábil:"_s, m_edtValorContabil);

    AtivoCampos::EscreverLista(m_cbxCustodia, m_registro.value(u"id_tipo_custodia"_s));
    m_edtCodigoAtivo->setText(m_registro.value(u"codigo_ativo"_s).toString());
    AtivoCampos::EscreverData(m_edtDataEmissao, m_registro.value(u"data_emissao"_s));
    AtivoCampos::EscreverData(m_edtDataVencimento, m_registro.value(u"data_vencimento"_s));
    m_edtTipoOutros->setText(m_registro.value(u"tipo"_s).toString());
    const QVariant tipoBem = m_registro.value(u"id_tipo_bem_investimento"_s);
    // A missing type gives an empty box; without the test toInt would turn it into a 0 that looks
    // like a real code.
    m_edtTipoBem->setText(tipoBem.isNull() || !tipoBem.isValid() ? QString() : QString::number(tipoBem.toInt()));
    AtivoCampos::EscreverValor(m_edtQuantidade, m_registro.value(u"quantidade"_s));
    AtivoCampos::EscreverValor(m_edtPrecoUnitario, m_registro.value(u"preco_unitario"_s));
    AtivoCampos::EscreverValor(m_edtValorContabil, m_registro.value(u"valor_contabil"_s));
    // setText does not emit editingFinished, so the description of the loaded type has to be asked
    // for here.
    edtTipoBemExit();

    connect(m_btnTipoBem, &QToolButton::clicked, this, &TFrmAtivoInvestimentoBase::btnTipoBemClick);
    connect(m_edtTipoBem, &QLineEdit::editingFinished, this, &TFrmAtivoInvestimentoBase::edtTipoBemExit);
}

void TFrmAtivoInvestimentoBase::TravarPorCustodia()
{
    // Everything is unlocked first, so that leaving either state undoes its lock; then the side
    // excluded by the custody is cleared and locked. Example: going from SELIC with type 3 to
    // OUTROS empties and locks the type box and opens Tipo Outros, and lerCampos would then store
    // a null type. Going back to SELIC opens the type box again, still empty, and drops the text
    // of Tipo Outros. A list with nothing chosen counts as not OUTROS.
    m_edtTipoBem->setEnabled(true);
    m_btnTipoBem->setEnabled(true);
    m_edtTipoOutros->setEnabled(true);
    if (m_cbxCustodia->currentText() != u"OUTROS"_s) {
        m_edtTipoOutros->clear();
        m_edtTipoOutros->setEnabled(false);
    } else {
        m_lblTipoBemDescricao->clear();
        m_edtTipoBem->clear();
        m_edtTipoBem->setEnabled(false);
        m_btnTipoBem->setEnabled(false);
    }
}

void TFrmAtivoInvestimentoBase::btnTipoBemClick()
{
    // Locked by the custody "OUTROS"; never locked in the layout before 2016.
    if (!m_edtTipoBem->isEnabled())
        return;
    // Without the list there is nothing to pick: the type typed is kept.
    if (const QString aviso = AtivoGarantidorDados::AvisoListaTiposAusente(); !aviso.isEmpty()) {
        KVWindows::MessageBox(aviso + u" Digite o código do Tipo do Bem (um número inteiro); ele será aceito sem "
                                      "descrição."_s,
                              u"Tipos de Bem Investimento"_s,
                              KVMsg::IconWarning);
        m_edtTipoBem->setFocus();
        return;
    }
    // An empty result leaves the present code and its description as they were.
    const QString escolhido = TFOLTRAPesquisa::TipoBemInvestimento();
    if (escolhido.isEmpty())
        return;
    m_edtTipoBem->setText(escolhido);
    edtTipoBemExit();
}

void TFrmAtivoInvestimentoBase::edtTipoBemExit()
{
    m_lblTipoBemDescricao->setText(AtivoGarantidorDados::DescricaoTipoBem(m_edtTipoBem->text()));
}

bool TFrmAtivoInvestimentoBase::FormKeyDown(QKeyEvent *event)
{
    // F5 opens the lookup only while the type box has the focus; in other fields, and for other
    // keys, the base dialog decides.
    if (event->key() == Qt::Key_F5 && focusWidget() == m_edtTipoBem) {
        btnTipoBemClick();
        return true;
    }
    return TKVfrmDialog::FormKeyDown(event);
}

void TFrmAtivoInvestimentoBase::lerCampos()
{
    m_registro.insert(u"id_tipo_custodia"_s, AtivoCampos::LerLista(m_cbxCustodia));
    m_registro.insert(u"codigo_ativo"_s, AtivoCampos::LerTexto(m_edtCodigoAtivo));
    m_registro.insert(u"data_emissao"_s, AtivoCampos::LerData(m_edtDataEmissao));
    m_registro.insert(u"data_vencimento"_s, AtivoCampos::LerData(m_edtDataVencimento));
    m_registro.insert(u"tipo"_s, AtivoCampos::LerTexto(m_edtTipoOutros));
    const QString tipoBem = m_edtTipoBem->text().trimmed();
    // An empty box is stored as null and not as the 0 that toInt gives for empty text, matching
    // how the constructor shows a missing type.
    m_registro.insert(u"id_tipo_bem_investimento"_s, tipoBem.isEmpty() ? QVariant() : QVariant(tipoBem.toInt()));
    m_registro.insert(u"quantidade"_s, AtivoCampos::LerValor(m_edtQuantidade));
    m_registro.insert(u"preco_unitario"_s, AtivoCampos::LerValor(m_edtPrecoUnitario));
    m_registro.insert(u"valor_contabil"_s, AtivoCampos::LerValor(m_edtValorContabil));
    // Comes before any checking, so that Validar sees the shared fields and those of the layout in
    // one complete row.
    LerCamposDoLayout();
}

void TFrmAtivoInvestimentoBase::btnOKClick()
{
    // The order matters: the row is read from the widgets, then checked, then saved. Validar gets
    // the row by a non-const reference, so whatever it changes there is what gets saved.
    lerCampos();
    TKVAlertList alertas;
    Validar(m_registro, alertas);
    // Alerts do not forbid saving: answering OK in the alert box goes on, and any other answer
    // returns to the open dialog with the input intact.
    if (alertas.Count() > 0 &&
        KVWindows::AlertBox(alertas, TKVApplication::GetInstance()->GetVar(KVAppVars::NomeOperadora).toString()) !=
            KVMsg::IdOK)
        return;
    // A failed save is reported and the dialog stays open, so the user can correct the input and
    // try again.
    try {
        AtivoGarantidorDados::SalvarInvestimento(m_registro);
    } catch (const std::exception &e) {
        KVWindows::MessageBox(
            u"Erro ao salvar os dados.\n"_s + QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
        return;
    }
    // Reached only after a save that threw nothing, so callers can take mrOk as the sign to reload
    // their lists.
    done(KVModalResult::mrOk);
}
