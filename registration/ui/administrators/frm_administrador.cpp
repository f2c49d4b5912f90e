#include "registration/ui/administrators/frm_administrador.h"

#include "entities/ui/lookup/foltra_pesquisa.h"
#include "framework/data/kv_windows_alert_list.h"
#include "registration/administrators/administrador_gravacao.h"
#include "registration/ui/sections/campos_secao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

TFrmAdministrador::TFrmAdministrador(const QVariantMap &linha, QWidget *parent) : TFrmSecaoCadastral(parent)
{
    setWindowTitle(u"Administrador"_s);
    SetInserindo(linha.isEmpty());
    auto *f = new QFormLayout(ClientArea());
    auto campo = [this](const QString &nome, int tamanho) {
        auto *e = new QLineEdit(ClientArea());
        e->setObjectName(nome);
        e->setMaxLength(tamanho);
        return e;
    };
    edtNome = campo(u"edtNome"_s, 60);
    edtNome->setMinimumWidth(360);
    edtNomeMae = campo(u"edtNomeMae"_s, 60);
    edtCPF = campo(u"edtCPF"_s, 20);
    edtCPF->setInputMask(u"999.999.999-99;_"_s);
    edtCargo = campo(u"edtCargo"_s, 9);
    edtCargo->setValidator(new QIntValidator(0, 999999999, edtCargo));
    edtCargo->setToolTip(u"F5 para pesquisar"_s);
    btnCargo = new QPushButton(u"..."_s, ClientArea());
    btnCargo->setObjectName(u"btnCargo"_s);
    lblCargo = new QLabel(ClientArea());
    lblCargo->setObjectName(u"lblCargo"_s);
    lblCargo->setFrameShape(QFrame::StyledPanel);
    edtInicioMandato = KVCamposSecao::CampoData(ClientArea(), u"edtInicioMandato"_s);
    edtFinalMandato = KVCamposSecao::CampoData(ClientArea(), u"edtFinalMandato"_s);
    chkEstrangeiro = new QCheckBox(u"Estrangeiro"_s, ClientArea());
    chkEstrangeiro->setObjectName(u"chkEstrangeiro"_s);
    chkEstrangeiro->setToolTip(u"<b>Estrangeiro</b><br>Se o Administrador for estrangeiro e não contiver<br>CPF, o"
                               u" mesmo deverá ser deixado em branco"_s);
    cbRespTecnico = new QComboBox(ClientArea());
    cbRespTecnico->setObjectName(u"cbRespTecnico"_s);
    cbRespTecnico->addItems({u"Sim"_s, u"Não"_s});
    cbRespTecnico->setToolTip(u"<b>Responsável Técnico</b><br>Os responsáveis técnicos (Médicos e Odontólogos)<br>"
                              u"devem estar cadastrados na lista de Administradores"_s);
    cbTipo = new QComboBox(ClientArea());
    cbTipo->setObjectName(u"cbTipo"_s);
    cbTipo->addItems({QString(), u"M-Médico"_s, u"D-Dentista"_s});
    edtRegistro = campo(u"edtRegistro"_s, 15);

    f->addRow(u"Nome:"_s, edtNome);
    f->addRow(u"Nome Mãe:"_s, edtNomeMae);
    auto *cpf = new QHBoxLayout;
    cpf->addWidget(edtCPF);
    cpf->addWidget(chkEstrangeiro);
    cpf->addStretch(1);
    f->addRow(u"CPF:"_s, cpf);
    auto *cargo = new QHBoxLayout;
    cargo->addWidget(edtCargo);
    cargo->addWidget(btnCargo);
    cargo->addWidget(lblCargo, 1);
    f->addRow(u"Cargo:"_s, cargo);
    f->addRow(u"Início Mandato:"_s, edtInicioMandato);
    f->addRow(u"Final Mandato:"_s, edtFinalMandato);
    f->addRow(u"Resp Técnico:"_s, cbRespTecnico);
    f->addRow(u"Tipo:"_s, cbTipo);
    f->addRow(u"CRM/CRO:"_s, edtRegistro);

    m_id = linha.value(u"administradorid"_s).toInt();
    edtNome->setText(linha.value(u"nome"_s).toString());
    edtNomeMae->setText(linha.value(u"nome_mae"_s).toString());
    edtCPF->setText(linha.value(u"cpf_cnpj"_s).toString());
    const int codigoCargo = linha.value(u"id_cargo"_s).toInt();
    edtCargo->setText(codigoCargo == 0 ? QString() : QString::number(codigoCargo));
    KVCamposSecao::EscreverData(edtInicioMandato, linha.value(u"data_inicio_mandato"_s).toDate());
    KVCamposSecao::EscreverData(edtFinalMandato, linha.value(u"data_final_mandato"_s).toDate());
    chkEstrangeiro->setChecked(linha.value(u"estrangeiro"_s).toString() == u"S"_s);
    cbRespTecnico->setCurrentText(linha.isEmpty() ? u"Não"_s : linha.value(u"responsavel_tecnico"_s).toString());
    cbTipo->setCurrentText(linha.value(u"tipo"_s).toString());
    edtRegistro->setText(linha.value(u"registro"_s).toString());

    connect(cbRespTecnico, &QComboBox::currentTextChanged, this, &TFrmAdministrador::AplicarResponsavelTecnico);
    connect(edtCargo, &QLineEdit::editingFinished, this, &TFrmAdministrador::AtualizarCargo);
    connect(btnCargo, &QPushButton::clicked, this, [this] {
        const QString codigo = TFOLTRAPesquisa::Cargo();
        if (!codigo.isEmpty()) {
            edtCargo->setText(codigo);
            AtualizarCargo();
        }
    });
}

void TFrmAdministrador::showEvent(QShowEvent *event)
{
    TFrmSecaoCadastral::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    if (Inserindo()) {
        edtCPF->setFocus();
    } else {
        edtCPF->setReadOnly(true);
        edtCPF->setFocusPolicy(Qt::NoFocus);
        edtNome->setFocus();
    }
    AtualizarCargo();
    AplicarResponsavelTecnico();
}

bool TFrmAdministrador::FormKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5 && edtCargo->hasFocus()) {
        btnCargo->click();
        return true;
    }
    return TFrmSecaoCadastral::FormKeyDown(event);
}

void TFrmAdministrador::AtualizarCargo()
{
    lblCargo->setText(KVCamposSecao::Descricao(u"tb_cargo"_s, u"id_cargo"_s, edtCargo->text().toInt()));
}

void TFrmAdministrador::AplicarResponsavelTecnico()
{
    const bool tecnico = cbRespTecnico->currentText() == u"Sim"_s;
    if (tecnico && cbTipo->currentText().isEmpty())
        cbTipo->setCurrentText(u"M-Médico"_s);
    if (!tecnico) {
        cbTipo->setCurrentIndex(0);
        edtRegistro->clear();
    }
    cbTipo->setEnabled(tecnico);
    edtRegistro->setReadOnly(!tecnico);
    cbTipo->setFocusPolicy(tecnico ? Qt::StrongFocus : Qt::NoFocus);
    edtRegistro->setFocusPolicy(tecnico ? Qt::StrongFocus : Qt::NoFocus);
}

void TFrmAdministrador::paraModelo(TAdministradorModel &m) const
{
    m.SetValue(u"AdministradorID"_s, m_id);
    m.SetValue(u"cpf_cnpj"_s, KVCamposSecao::Digitos(edtCPF));
    m.SetValue(u"Nome"_s, edtNome->text().trimmed());
    m.SetValue(u"nome_mae"_s, edtNomeMae->text().trimmed());
    m.SetValue(u"id_cargo"_s, edtCargo->text().toInt());
    m.SetValue(u"data_inicio_mandato"_s, KVCamposSecao::LerData(edtInicioMandato));
    m.SetValue(u"data_final_mandato"_s, KVCamposSecao::LerData(edtFinalMandato));
    m.SetValue(u"responsavel_tecnico"_s, cbRespTecnico->currentText());
    m.SetValue(u"Tipo"_s, cbTipo->currentText());
    m.SetValue(u"Registro"_s, edtRegistro->text().trimmed());
    m.SetValue(u"Estrangeiro"_s, chkEstrangeiro->isChecked() ? u"S"_s : u"N"_s);
}

void TFrmAdministrador::Validar(TKVAlertList &alertas)
{
    TAdministrador a;
    paraModelo(a.Model());
    a.BLL().IsValid(a.Model(), false);
    alertas.AddAlertList(&a.BLL().GetAlertList());
}

void TFrmAdministrador::Gravar()
{
    TAdministradorModel m;
    paraModelo(m);
    TAdministradorGravacao::Salvar(m, Inserindo());
    m_id = m.AsInteger(u"AdministradorID"_s);
}
