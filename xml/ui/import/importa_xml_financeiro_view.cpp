/*
 * Fits the general import wizard to the financial filing: it supplies the texts, the file listing
 * and the importer. After a run, whether complete or broken off, it shows what the importer
 * recorded as errors or alerts before control returns to the base class.
 */
#include "xml/ui/import/importa_xml_financeiro_view.h"

#include "framework/files/kv_patterns.h"
#include "framework/ui/kv_frm_progress.h"
#include "framework/ui/zq_frm_importa_erro.h"

using namespace Qt::StringLiterals;

TImportaXMLFinanceiroView::TImportaXMLFinanceiroView(QWidget *parent)
    : TImportaXMLAssistente({u"Importar Arquivo XML Financeiro"_s,
                             u"Este assistente importa arquivo(s) XML Financeiro"_s,
                             u"Informe a pasta onde encontra(m)-se o(s) arquivo(s) XML Financeiro"_s,
                             u"Importando XML Financeiro"_s},
                            parent)
{
    // The window only borrows the list, which must live until exec returns. Errors take precedence
    // in the title; alerts alone give the milder one.
    MostrarNaoGravados = [this](TZQImportaErro &erros) {
        TZQFrmImportaErro janela(this);
        janela.TituloRelatorio = erros.HasError() ? u"Valores do XML Financeiro que não foram importados"_s
                                                  : u"Avisos da importação do XML Financeiro"_s;
        janela.ImportaErro = &erros;
        janela.exec();
    };
}

std::vector<TArquivoXMLImportavel> TImportaXMLFinanceiroView::Listar(const QString &pasta,
                                                                     const QString &operadoraAtual)
{
    return ImportaXMLFinanceiroLista::ListarPasta(pasta, operadoraAtual);
}

bool TImportaXMLFinanceiroView::ImportarMarcados(const QStringList &arquivos, TKVFrmProgress &progresso)
{
    TImportaXMLFinanceiro importa;
    // Declared after importa, so it is destroyed first, while the importer still exists.
    const TScopedObserver observando(importa, progresso);
    const auto mostrar = [&] {
        if ((importa.ImportaErro().HasError() || importa.ImportaErro().HasAlert()) && MostrarNaoGravados)
            MostrarNaoGravados(importa.ImportaErro());
    };
    try {
        importa.ImportarArquivos(arquivos);
    } catch (...) {
        // The files imported before the failing one stay, with what they left out.
        mostrar();
        // Passed on so that Concluir shows the message and gives the buttons back.
        throw;
    }
    mostrar();
    return true;
}
