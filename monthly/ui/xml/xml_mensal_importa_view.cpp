/*
 * Asks for the path of a monthly XML file and answers OK with one of three warnings: no name
 * given, a file that exists but cannot be imported here, or a file not found. The path is only
 * tested for existence, the file itself is not opened, and each of the three outcomes closes the
 * window as cancelled.
 */
#include "monthly/ui/xml/xml_mensal_importa_view.h"

#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TXmlMensalImportaView::TXmlMensalImportaView(QWidget *parent) : TKVfrmDialogWH(parent)
{
    setObjectName(u"TXmlMensalImportaView"_s);
    setWindowTitle(u"Importar arquivo XML Mensal"_s);
    SetTextHeader(u"Esta rotina irá importar os dados a partir de um arquivo do DIOPS XML Mensal.<br><br>"
                  u"Atenção: todos os dados serão substituídos !"_s);
    SetImageHeader(u"KV_IMPORTXMLFILE32"_s);
    resize(544, 220);
    auto *area = new QVBoxLayout(ClientArea());
    area->setContentsMargins(12, 10, 12, 6);
    area->addWidget(new QLabel(u"Informe o nome do arquivo XML Mensal"_s, ClientArea()));
    auto *linha = new QHBoxLayout;
    m_edtNomeArquivo = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtNomeArquivo"_s);
    m_btnProcurar = KVWidgets::LookupButton(ClientArea(), u"btnProcurar"_s);
    linha->addWidget(m_edtNomeArquivo, 1);
    linha->addWidget(m_btnProcurar);
    area->addLayout(linha);
    area->addStretch(1);
    connect(m_btnProcurar, &QToolButton::clicked, this, [this] { btnProcurarClick(); });
}

// Runs at each display, after the base class has handled the event, so typing can start in the
// file name field.
void TXmlMensalImportaView::showEvent(QShowEvent *event)
{
    TKVfrmDialogWH::showEvent(event);
    m_edtNomeArquivo->setFocus();
}

void TXmlMensalImportaView::btnProcurarClick()
{
    // The dialog starts in the folder of the path already typed: C:\dados\maio.xml opens C:/dados,
    // and a bare file name resolves against the current directory.
    const QString nome = KVWindows::OpenDialog(u"Arquivos XML|*.xml|Todos os arquivos|*.*"_s,
                                               QString(),
                                               QFileInfo(m_edtNomeArquivo->text()).absolutePath(),
                                               u"Abrir"_s,
                                               m_edtNomeArquivo->text());
    // An empty result means nothing was chosen, so the typed path stays.
    if (!nome.isEmpty())
        m_edtNomeArquivo->setText(nome);
    m_edtNomeArquivo->setFocus();
}

// Replaces the base class's OK handling without calling it, so the window cannot close as
// accepted. The name is trimmed first, so one made of blanks counts as missing; isFile() is false
// for a folder, which therefore takes the last branch.
void TXmlMensalImportaView::btnOKClick()
{
    const QString nome = KVString::Trim(m_edtNomeArquivo->text());
    if (nome.isEmpty())
        KVWindows::MessageBox(u"Informe o nome do arquivo para importar."_s, u"Atenção"_s, KVMsg::IconWarning);
    else if (QFileInfo(nome).isFile())
        KVWindows::MessageBox(u"Esta versão do programa não importa arquivos XML Mensais. O balancete de um arquivo "
                              u"XML Mensal é lido pela importação do balancete, com a origem \"XML Mensal\"."_s,
                              u"Atenção"_s,
                              KVMsg::IconWarning);
    else
        KVWindows::MessageBox(u"O arquivo informado não existe."_s, u"Atenção"_s, KVMsg::IconWarning);
    // Nothing was imported: the window closes without OK.
    done(KVModalResult::mrCancel);
}
