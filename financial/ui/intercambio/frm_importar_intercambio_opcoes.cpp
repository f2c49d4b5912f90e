/*
 * Builds the controls shared by the import dialogs and gives derived classes read access to the
 * choices. The constructor creates everything, a derived constructor then connects the file button
 * through EscolherArquivoCom, and the OK handler of the derived class reads the options through
 * the small getters. Nothing is checked or imported here.
 */
#include "financial/ui/intercambio/frm_importar_intercambio_opcoes.h"

#include "entities/model/foltra_lib.h"
#include "financial/ui/intercambio/intercambio_janela.h"
#include "framework/net/kv_web.h"
#include "framework/system/kv_windows.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Adds the controls from top to bottom, so the order of the addWidget calls is the order on
// screen. The radio buttons, the file edit and its button are handed to helpers as members, and
// later code relies on those pointers being set.
TFrmImportarIntercambioOpcoes::TFrmImportarIntercambioOpcoes(const QString &textoCabecalho,
                                                             const QString &textoSomar,
                                                             int linkLayout,
                                                             QWidget *parent)
    : TKVfrmDialogWH(parent)
{
    SetTextHeader(textoCabecalho);
    SetImageHeader(u"KV_FILEIMPORT32"_s);
    m_btnOK->setText(u"&Importar"_s);
    auto *raiz = new QVBoxLayout(ClientArea());
    raiz->addWidget(IntercambioJanela::GrupoDeOpcoes(ClientArea(),
                                                     u" Conteúdo a ser importado "_s,
                                                     {{m_rdgTodos, u"A Receber +  A Pagar"_s, u"rdgTodos"_s},
                                                      {m_rdgAReceber, u"Somente A Receber"_s, u"rdgAReceber"_s},
                                                      {m_rdgAPagar, u"Somente A Pagar"_s, u"rdgAPagar"_s}}));
    auto *parametros = new QGroupBox(u" Parametros Importação "_s, ClientArea());
    auto *vp = new QVBoxLayout(parametros);
    m_chkCabecalho = new QCheckBox(u"Primeira linha do arquivo contém cabeçalho e deve desconsiderar"_s, parametros);
    m_chkSomarAutomatico = new QCheckBox(textoSomar, parametros);
    m_chkCabecalho->setObjectName(u"chkCabecalho"_s);
    m_chkSomarAutomatico->setObjectName(u"chkSomarAutomatico"_s);
    // Summing starts switched on, while the header option keeps the unchecked default: unless the
    // user says otherwise, the first line counts as data.
    m_chkSomarAutomatico->setChecked(true);
    vp->addWidget(m_chkCabecalho);
    vp->addWidget(m_chkSomarAutomatico);
    raiz->addWidget(parametros);
    raiz->addWidget(new QLabel(u"Nome do arquivo de Intercâmbio"_s, ClientArea()));
    raiz->addWidget(IntercambioJanela::EditComBotao(
        ClientArea(), m_edtNomeArquivo, m_btnArquivo, u"edtNomeArquivo"_s, u"btnArquivo"_s));
    // Still empty here, but added before the link so that controls a derived class puts in it
    // later appear between the file name and the link.
    m_corpo = new QVBoxLayout;
    raiz->addLayout(m_corpo);
    m_lblLayout = new QLabel(u"<a href=\"#\">Exibir Layout do arquivo de Importação</a>"_s, ClientArea());
    m_lblLayout->setObjectName(u"lblLayout"_s);
    raiz->addWidget(m_lblLayout);
    // The "#" in the label only makes the text clickable; the real address is looked up by key at
    // each click. The key is captured by value because the constructor's parameter is gone by
    // then.
    connect(
        m_lblLayout, &QLabel::linkActivated, this, [linkLayout] { TKVWeb::OpenURL(TFOLTRALib::GetURL(linkLayout)); });
}

// Call it once per dialog: each call adds a further connection, and two of them would open two
// file dialogs for one click. The texts are copied into the handler, so the caller need not keep
// them.
void TFrmImportarIntercambioOpcoes::EscolherArquivoCom(const QString &filtro,
                                                       const QString &pasta,
                                                       const QString &titulo)
{
    connect(m_btnArquivo, &QToolButton::clicked, this, [this, filtro, pasta, titulo] {
        const QString nome = KVWindows::OpenDialog(filtro, QString(), pasta, titulo, QString());
        // An empty result leaves the name already typed or chosen in place.
        if (!nome.isEmpty())
            m_edtNomeArquivo->setText(nome);
    });
}

// The text as it stands in the field, neither trimmed nor tested for existence; that is up to the
// caller.
QString TFrmImportarIntercambioOpcoes::NomeArquivo() const { return m_edtNomeArquivo->text(); }

bool TFrmImportarIntercambioOpcoes::PrimeiraLinhaCabecalho() const { return m_chkCabecalho->isChecked(); }

bool TFrmImportarIntercambioOpcoes::SomarAutomatico() const { return m_chkSomarAutomatico->isChecked(); }

// False here and in SomenteAPagar together means that neither single direction was chosen.
bool TFrmImportarIntercambioOpcoes::SomenteAReceber() const { return m_rdgAReceber->isChecked(); }

bool TFrmImportarIntercambioOpcoes::SomenteAPagar() const { return m_rdgAPagar->isChecked(); }
