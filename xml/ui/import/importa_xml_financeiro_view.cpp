#include "xml/ui/import/importa_xml_financeiro_view.h"

#include "framework/ui/kv_frm_progress.h"

using namespace Qt::StringLiterals;

TImportaXMLFinanceiroView::TImportaXMLFinanceiroView(QWidget *parent)
    : TImportaXMLAssistente({u"Importar Arquivo XML Financeiro"_s, u"Este assistente importa arquivo(s) XML Financeiro"_s,
                             u"Informe a pasta onde encontra(m)-se o(s) arquivo(s) XML Financeiro"_s,
                             u"Importando XML Financeiro"_s},
                            parent)
{
}

std::vector<TArquivoXMLImportavel> TImportaXMLFinanceiroView::Listar(const QString &pasta, const QString &operadoraAtual)
{
    return ImportaXMLFinanceiroLista::ListarPasta(pasta, operadoraAtual);
}

bool TImportaXMLFinanceiroView::ImportarMarcados(const QStringList &arquivos, TKVFrmProgress &progresso)
{
    TImportaXMLFinanceiro importa;
    importa.AddObserver(&progresso);
    struct TDesliga {
        TImportaXMLFinanceiro &i;
        TKVFrmProgress &p;
        ~TDesliga() { i.DeleteObserver(&p); }
    } desliga{importa, progresso};
    importa.ImportarArquivos(arquivos);
    return true;
}
