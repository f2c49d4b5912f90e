/*
 * Adapts the XML import wizard to registration files: Listar supplies the files of a folder, the
 * constructor trims the grid that shows them, and ImportarMarcados imports the marked ones in
 * turn. One TImportaXMLCadastral handles the whole run and reports to the progress window. The
 * first file that fails ends the run with a message and a false result.
 */
#include "registration/ui/import/importa_xml_cadastral_view.h"

#include "framework/files/kv_patterns.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_frm_progress.h"
#include "registration/import/importa_xml_cadastral.h"

#include <QLabel>
#include <QStandardPaths>
#include <QTableWidget>

using namespace Qt::StringLiterals;

TImportaXMLCadastralView::TImportaXMLCadastralView(QWidget *parent)
    : TImportaXMLAssistente({u"Importar Arquivo XML Cadastral"_s,
                             u"Este assistente importa as informações de um arquivo XML Cadastral"_s,
                             u"Informe o local onde encontram-se os arquivos XML Cadastral"_s,
                             u"Importando XML Cadastral"_s},
                            parent)
{
    setObjectName(u"TImportaXMLCadastralView"_s);
    // The check column has no caption; validity shows as the red text, the CNPJ not at all.
    m_cxGridView->horizontalHeaderItem(ColumnMarcado)->setText(QString());
    // Hidden, not removed, so the column indices stay valid for code that reads these cells.
    m_cxGridView->setColumnHidden(ColumnArquivoValido, true);
    m_cxGridView->setColumnHidden(ColumnCNPJ, true);
    m_lblAviso->setStyleSheet(u"color: red;"_s);
}

std::vector<TArquivoXMLImportavel> TImportaXMLCadastralView::Listar(const QString &pasta, const QString &operadoraAtual)
{
    return ImportaXMLCadastralLista::ListarPasta(pasta, operadoraAtual);
}

QString TImportaXMLCadastralView::PastaInicial() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

bool TImportaXMLCadastralView::ImportarMarcados(const QStringList &arquivos, TKVFrmProgress &progresso)
{
    TImportaXMLCadastral importa;
    // Detaches the progress window on each way out, including the early return. It is declared
    // after importa so that it is destroyed first, while importa still exists.
    const TScopedObserver observando(importa, progresso);
    const int total = static_cast<int>(arquivos.size());
    importa.SetMaxGlobalProgress(total);
    // n counts from 1 for the text and the progress, hence n - 1 as index. With no marked file the
    // loop is skipped and the result is true.
    for (int n = 1; n <= total; ++n) {
        const QString &arquivo = arquivos[n - 1];
        // The second of three files reads "2 de 3 - " and its path. The path is filled in last, so
        // a percent sign in it cannot be taken for a placeholder.
        importa.SubjectInfo().GlobalText = u"%1 de %2 - %3"_s.arg(n).arg(total).arg(arquivo);
        if (!importa.Importar(arquivo)) {
            // The files before this one stay imported; this one left its quarter as it was.
            KVWindows::MessageBox(u"Erro ao tentar importar o arquivo: "_s + arquivo + u"\r\n\r\n"_s +
                                      importa.GetMsgErro(),
                                  u"Erro importação"_s,
                                  KVMsg::IconWarning);
            return false;
        }
        // Moved only after a successful import, so the position equals the number of files
        // finished.
        importa.SetPositionGlobalProgress(n);
    }
    return true;
}
