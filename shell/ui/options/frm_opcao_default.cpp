#include "shell/ui/options/frm_opcao_default.h"

#include "entities/reference/tb_municipio_entity.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "entities/ui/lookup/foltra_pesquisa.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmOpcaoDefault::TFrmOpcaoDefault(QWidget *parent) : TZQFrmOpcaoPagina(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *grupo = new QGroupBox(QStringLiteral("Município padrão para novos cadastros"), this);
    auto *g = new QVBoxLayout(grupo);
    rbOperadora = new QRadioButton(QStringLiteral("O constante no cadastro da Operadora"), grupo);
    rbSugerir = new QRadioButton(QStringLiteral("Sugerir este Município:"), grupo);
    rbNenhum = new QRadioButton(QStringLiteral("Nenhum"), grupo);
    auto *row = new QHBoxLayout;
    edtMunicipioID = Edit(QStringLiteral("MunicipioID"));
    edtMunicipioID->setMaximumWidth(100);
    btnPesquisar = new QPushButton(QStringLiteral("..."), grupo);
    btnPesquisar->setFixedWidth(28);
    btnPesquisar->setAutoDefault(false);
    edtNomeMunicipio = new QLineEdit(grupo);
    edtNomeMunicipio->setReadOnly(true);
    edtNomeMunicipio->setFocusPolicy(Qt::NoFocus);
    row->addSpacing(20);
    row->addWidget(edtMunicipioID);
    row->addWidget(btnPesquisar);
    row->addWidget(edtNomeMunicipio, 1);
    g->addWidget(rbOperadora);
    g->addWidget(rbSugerir);
    g->addLayout(row);
    g->addWidget(rbNenhum);
    layout->addWidget(grupo);
    layout->addStretch(1);
    for (QRadioButton *rb : {rbOperadora, rbSugerir, rbNenhum})
        connect(rb, &QRadioButton::clicked, this, &TFrmOpcaoDefault::escolhaClicada);
    connect(edtMunicipioID, &QLineEdit::editingFinished, this, [this] {
        if (!edtMunicipioID->isReadOnly())
            mostrarNome();
    });
    connect(btnPesquisar, &QPushButton::clicked, this, [this] {
        try {
            const QString codigo = TFOLTRAPesquisa::Municipio();
            if (codigo.trimmed().isEmpty())
                return;
            Gravar(QStringLiteral("MunicipioID"), codigo.trimmed().toInt());
            Recarregar();
            mostrarNome();
        } catch (const EKVError &e) {
            KVUserInterface::Current().MessageBox(e.message(), QStringLiteral("Erro"), KVMsg::OK | KVMsg::IconWarning);
        }
    });
}

void TFrmOpcaoDefault::FormShow()
{
    const QString opcao = Valor(QStringLiteral("OpcaoMunicipio"));
    if (opcao == u"S")
        rbSugerir->setChecked(true);
    else if (opcao == u"N")
        rbNenhum->setChecked(true);
    else
        rbOperadora->setChecked(true);
    configurarEditor();
    if (rbSugerir->isChecked())
        mostrarNome();
}

void TFrmOpcaoDefault::escolhaClicada()
{
    QString opcao = QStringLiteral("O");
    if (rbSugerir->isChecked())
        opcao = QStringLiteral("S");
    else if (rbNenhum->isChecked())
        opcao = QStringLiteral("N");
    Gravar(QStringLiteral("OpcaoMunicipio"), opcao);
    configurarEditor();
}

void TFrmOpcaoDefault::configurarEditor()
{
    const bool sugerir = rbSugerir->isChecked();
    edtMunicipioID->setReadOnly(!sugerir);
    edtMunicipioID->setFocusPolicy(sugerir ? Qt::StrongFocus : Qt::NoFocus);
    btnPesquisar->setEnabled(sugerir);
    if (!sugerir) {
        Gravar(QStringLiteral("MunicipioID"), 0);
        edtMunicipioID->clear();
        edtNomeMunicipio->setText(QStringLiteral("?"));
    }
}

void TFrmOpcaoDefault::mostrarNome()
{
    if (edtMunicipioID->text().trimmed().isEmpty()) {
        edtNomeMunicipio->clear();
        return;
    }
    QString nome;
    try {
        nome = TTB_MunicipioDAL().RetornaMunicipio(Valor(QStringLiteral("MunicipioID")).toInt());
    } catch (const EKVError &e) {
        KVUserInterface::Current().MessageBox(e.message(), QStringLiteral("Erro"), KVMsg::OK | KVMsg::IconWarning);
        return;
    }
    edtNomeMunicipio->setText(nome);
    if (nome == u"?") {
        Gravar(QStringLiteral("MunicipioID"), 0);
        edtMunicipioID->clear();
        KVUserInterface::Current().MessageBox(QStringLiteral("Município inválido."), QStringLiteral("Município inválido"),
                                              KVMsg::OK | KVMsg::IconWarning);
    }
}
