/*
 * Edits one administrator: the constructor builds the fields and fills them from a row, and the
 * overrides carry them through rule preparation and saving. Signals are connected only after the
 * fields are filled, so FirstShow has to bring the job title label and the technical fields in
 * line with the loaded values. The technical responsibility choice governs the type and
 * registration fields. The administrator's id is kept in a member, passes into the model, and is
 * read back after the save.
 */
#include "registration/ui/administrators/frm_administrador.h"

#include "entities/ui/lookup/foltra_pesquisa.h"
#include "framework/data/kv_windows_alert_list.h"
#include "registration/administrators/administrador_gravacao.h"
#include "registration/ui/sections/campos_secao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

TFrmAdministrador::TFrmAdministrador(const QVariantMap &linha, QWidget *parent)
    : TFrmSecaoEntidade(u"Administrador"_s, linha, parent)
{
    auto *f = new QFormLayout(ClientArea());
    m_edtNome = CampoTexto(u"edtNome"_s, 60);
    m_edtNome->setMinimumWidth(360);
    m_edtNomeMae = CampoTexto(u"edtNomeMae"_s, 60);
    m_edtCPF = CampoTexto(u"edtCPF"_s, 20);
    // The mask accepts digits and keeps the points and dash in the text, which is why paraModelo
    // stores only the digits.
    m_edtCPF->setInputMask(u"999.999.999-99;_"_s);
    // The call also supplies the search button and the description label, which the layout, the
    // tab order and the click handler below use.
    m_edtCargo = CampoCodigo(u"edtCargo"_s, 9, 999999999, m_btnCargo, m_lblCargo);
    m_edtInicioMandato = KVCamposSecao::CampoData(ClientArea(), u"edtInicioMandato"_s);
    m_edtFinalMandato = KVCamposSecao::CampoData(ClientArea(), u"edtFinalMandato"_s);
    m_chkEstrangeiro = new QCheckBox(u"Estrangeiro"_s, ClientArea());
    m_chkEstrangeiro->setObjectName(u"chkEstrangeiro"_s);
    m_chkEstrangeiro->setToolTip(u"<b>Estrangeiro</b><br>Se o Administrador for estrangeiro e não contiver<br>CPF, o"
                                 u" mesmo deverá ser deixado em branco"_s);
    m_cbRespTecnico = new QComboBox(ClientArea());
    m_cbRespTecnico->setObjectName(u"cbRespTecnico"_s);
    m_cbRespTecnico->addItems({u"Sim"_s, u"Não"_s});
    m_cbRespTecnico->setToolTip(u"<b>Responsável Técnico</b><br>Os responsáveis técnicos (Médicos e Odontólogos)<br>"
                                u"devem estar cadastrados na lista de Administradores"_s);
    m_cbTipo = new QComboBox(ClientArea());
    m_cbTipo->setObjectName(u"cbTipo"_s);
    // The empty entry must stay first: AplicarResponsavelTecnico selects index 0 to mean no type.
    m_cbTipo->addItems({QString(), u"M-Médico"_s, u"D-Dentista"_s});
    m_edtRegistro = CampoTexto(u"edtRegistro"_s, 15);

    f->addRow(u"Nome:"_s, m_edtNome);
    f->addRow(u"Nome Mãe:"_s, m_edtNomeMae);
    auto *cpf = new QHBoxLayout;
    cpf->addWidget(m_edtCPF);
    cpf->addWidget(m_chkEstrangeiro);
    cpf->addStretch(1);
    f->addRow(u"CPF:"_s, cpf);
    f->addRow(u"Cargo:"_s, LinhaCodigo(m_edtCargo, m_btnCargo, m_lblCargo));
    f->addRow(u"Início Mandato:"_s, m_edtInicioMandato);
    f->addRow(u"Final Mandato:"_s, m_edtFinalMandato);
    f->addRow(u"Resp Técnico:"_s, m_cbRespTecnico);
    f->addRow(u"Tipo:"_s, m_cbTipo);
    f->addRow(u"CRM/CRO:"_s, m_edtRegistro);
    // Tab walks the fields as they are laid out, top to bottom, then the buttons.
    const QList<QWidget *> ordem = {m_edtNome,
                                    m_edtNomeMae,
                                    m_edtCPF,
                                    m_chkEstrangeiro,
                                    m_edtCargo,
                                    m_btnCargo,
                                    m_edtInicioMandato,
                                    m_edtFinalMandato,
                                    m_cbRespTecnico,
                                    m_cbTipo,
                                    m_edtRegistro,
                                    m_btnOK,
                                    m_btnCancel};
    // Each call links one neighbouring pair, so the list order alone decides the tab order; a new
    // field must be inserted in the list.
    for (qsizetype i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem.at(i - 1), ordem.at(i));

    // A new administrator's empty map gives 0 here.
    m_id = linha.value(u"administradorid"_s).toInt();
    m_edtNome->setText(linha.value(u"nome"_s).toString());
    m_edtNomeMae->setText(linha.value(u"nome_mae"_s).toString());
    m_edtCPF->setText(linha.value(u"cpf_cnpj"_s).toString());
    const int codigoCargo = linha.value(u"id_cargo"_s).toInt();
    // A code of 0 means no job title and shows as an empty field; paraModelo turns the empty text
    // back into 0.
    m_edtCargo->setText(codigoCargo == 0 ? QString() : QString::number(codigoCargo));
    KVCamposSecao::EscreverData(m_edtInicioMandato, linha.value(u"data_inicio_mandato"_s).toDate());
    KVCamposSecao::EscreverData(m_edtFinalMandato, linha.value(u"data_final_mandato"_s).toDate());
    m_chkEstrangeiro->setChecked(linha.value(u"estrangeiro"_s).toString() == u"S"_s);
    // A new row needs the explicit "Não", since the box would otherwise stand on its first entry,
    // "Sim".
    m_cbRespTecnico->setCurrentText(linha.isEmpty() ? u"Não"_s : linha.value(u"responsavel_tecnico"_s).toString());
    m_cbTipo->setCurrentText(linha.value(u"tipo"_s).toString());
    m_edtRegistro->setText(linha.value(u"registro"_s).toString());

    // Connected after the loading above, so that filling the fields does not empty or propose a
    // type halfway through.
    connect(m_cbRespTecnico, &QComboBox::currentTextChanged, this, &TFrmAdministrador::AplicarResponsavelTecnico);
    connect(m_edtCargo, &QLineEdit::editingFinished, this, &TFrmAdministrador::AtualizarCargo);
    connect(m_btnCargo, &QPushButton::clicked, this, [this] {
        const QString codigo = TFOLTRAPesquisa::Cargo();
        // An empty code means nothing was chosen, and the field keeps what it had. Setting text
        // from code does not emit editingFinished, so the label is refreshed by hand.
        if (!codigo.isEmpty()) {
            m_edtCargo->setText(codigo);
            AtualizarCargo();
        }
    });
}

void TFrmAdministrador::FirstShow()
{
    // An edited row's CPF is locked; the name, the first field, has the focus in
    // both cases.
    FocoPelaChave(m_edtCPF, m_edtNome);
    m_edtNome->setFocus();
    // Neither handler has run for the loaded values yet, because they were set before the signals
    // were connected.
    AtualizarCargo();
    AplicarResponsavelTecnico();
}

void TFrmAdministrador::AtualizarCargo()
{
    // Empty text converts to 0, so the lookup is made with code 0 when no job title is entered.
    m_lblCargo->setText(KVCamposSecao::Descricao(u"tb_cargo"_s, u"id_cargo"_s, m_edtCargo->text().toInt()));
}

void TFrmAdministrador::AplicarResponsavelTecnico()
{
    const bool tecnico = m_cbRespTecnico->currentText() == u"Sim"_s;
    // The type is proposed only when empty, so a stored "D-Dentista" survives the first call and
    // later ones while the answer stays "Sim".
    if (tecnico && m_cbTipo->currentText().isEmpty())
        m_cbTipo->setCurrentText(u"M-Médico"_s);
    // Emptied as well as locked, because paraModelo saves both fields whatever the answer. Going
    // from "Sim" to "Não" and back therefore loses the registration and proposes "M-Médico" again.
    if (!tecnico) {
        m_cbTipo->setCurrentIndex(0);
        m_edtRegistro->clear();
    }
    m_cbTipo->setEnabled(tecnico);
    m_edtRegistro->setReadOnly(!tecnico);
    // The focus policy follows the lock so that Tab and clicks pass over fields that cannot be
    // edited. A read-only line edit would otherwise still take the focus.
    m_cbTipo->setFocusPolicy(tecnico ? Qt::StrongFocus : Qt::NoFocus);
    m_edtRegistro->setFocusPolicy(tecnico ? Qt::StrongFocus : Qt::NoFocus);
}

void TFrmAdministrador::paraModelo(TAdministradorModel &m) const
{
    // The id held by the dialog tells the write which row is meant; it is 0 for a new
    // administrator.
    m.SetValue(u"AdministradorID"_s, m_id);
    m.SetValue(u"cpf_cnpj"_s, KVCamposSecao::Digitos(m_edtCPF));
    m.SetValue(u"Nome"_s, m_edtNome->text().trimmed());
    m.SetValue(u"nome_mae"_s, m_edtNomeMae->text().trimmed());
    m.SetValue(u"id_cargo"_s, m_edtCargo->text().toInt());
    m.SetValue(u"data_inicio_mandato"_s, KVCamposSecao::LerData(m_edtInicioMandato));
    m.SetValue(u"data_final_mandato"_s, KVCamposSecao::LerData(m_edtFinalMandato));
    m.SetValue(u"responsavel_tecnico"_s, m_cbRespTecnico->currentText());
    m.SetValue(u"Tipo"_s, m_cbTipo->currentText());
    m.SetValue(u"Registro"_s, m_edtRegistro->text().trimmed());
    // Stored as "S" or "N", the same letters the constructor compares when it loads the row.
    m.SetValue(u"Estrangeiro"_s, m_chkEstrangeiro->isChecked() ? u"S"_s : u"N"_s);
}

void TFrmAdministrador::PrepararRegras(TAdministrador &entidade) const
{
    // The rules get these two flags beside the model, since the model holds only the dates that
    // LerData returned and not what was typed.
    entidade.BLL().InformarDatasDigitadas(KVCamposSecao::DataImpossivel(m_edtInicioMandato),
                                          KVCamposSecao::DataImpossivel(m_edtFinalMandato));
}

void TFrmAdministrador::Salvar(TAdministradorModel &m)
{
    TAdministradorGravacao::Salvar(m, Inserindo());
    // Read back after the write, so the dialog holds the id that the model carries once stored.
    m_id = m.AsInteger(u"AdministradorID"_s);
}
