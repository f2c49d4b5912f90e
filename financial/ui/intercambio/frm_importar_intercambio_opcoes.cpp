#include "financial/ui/intercambio/frm_importar_intercambio_opcoes.h"

#include "entities/model/foltra_lib.h"
#include "financial/ui/intercambio/intercambio_janela.h"
#include "framework/net/kv_web.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmImportarIntercambioOpcoes::TFrmImportarIntercambioOpcoes(const QString &textoCabecalho, const QString &textoSomar,
                                                             int linkLayout, QWidget *parent)
    : TKVfrmDialogWH(parent)
{
    SetTextHeader(textoCabecalho);
    SetImageHeader(u"KV_FILEIMPORT32"_s);
    btnOK->setText(u"&Importar"_s);
    auto *raiz = new QVBoxLayout(ClientArea());
    auto *conteudo = new QGroupBox(u" Conteúdo a ser importado "_s, ClientArea());
    auto *hc = new QHBoxLayout(conteudo);
    rdgTodos = new QRadioButton(u"A Receber +  A Pagar"_s, conteudo);
    rdgAReceber = new QRadioButton(u"Somente A Receber"_s, conteudo);
    rdgAPagar = new QRadioButton(u"Somente A Pagar"_s, conteudo);
    rdgTodos->setObjectName(u"rdgTodos"_s);
    rdgAReceber->setObjectName(u"rdgAReceber"_s);
    rdgAPagar->setObjectName(u"rdgAPagar"_s);
    for (QRadioButton *r : {rdgTodos, rdgAReceber, rdgAPagar})
        hc->addWidget(r);
    rdgTodos->setChecked(true);
    raiz->addWidget(conteudo);
    auto *parametros = new QGroupBox(u" Parametros Importação "_s, ClientArea());
    auto *vp = new QVBoxLayout(parametros);
    chkCabecalho = new QCheckBox(u"Primeira linha do arquivo contém cabeçalho e deve desconsiderar"_s, parametros);
    chkSomarAutomatico = new QCheckBox(textoSomar, parametros);
    chkCabecalho->setObjectName(u"chkCabecalho"_s);
    chkSomarAutomatico->setObjectName(u"chkSomarAutomatico"_s);
    chkSomarAutomatico->setChecked(true);
    vp->addWidget(chkCabecalho);
    vp->addWidget(chkSomarAutomatico);
    raiz->addWidget(parametros);
    raiz->addWidget(new QLabel(u"Nome do arquivo de Intercâmbio"_s, ClientArea()));
    raiz->addWidget(IntercambioJanela::EditComBotao(ClientArea(), edtNomeArquivo, btnArquivo, u"edtNomeArquivo"_s));
    m_corpo = new QVBoxLayout;
    raiz->addLayout(m_corpo);
    lblLayout = new QLabel(u"<a href=\"#\">Exibir Layout do arquivo de Importação</a>"_s, ClientArea());
    raiz->addWidget(lblLayout);
    connect(lblLayout, &QLabel::linkActivated, this, [linkLayout] { TKVWeb::OpenURL(TFOLTRALib::GetURL(linkLayout)); });
}
