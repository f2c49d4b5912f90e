#pragma once
// "Importar Arquivo XML Financeiro": the import wizard over the financial XML files of
// a folder; each marked file replaces its quarter.
#include "xml/import/importa_xml_financeiro.h"
#include "xml/ui/import/importa_xml_assistente.h"

#include <functional>

class TImportaXMLFinanceiroView : public TImportaXMLAssistente {
    Q_OBJECT
public:
    explicit TImportaXMLFinanceiroView(QWidget *parent = nullptr);

    // Shows the values the files held and the import could not store, after the run (and
    // before a failure is told); the import-error window unless replaced (tests).
    std::function<void(TZQImportaErro &)> MostrarNaoGravados;

protected:
    std::vector<TArquivoXMLImportavel> Listar(const QString &pasta, const QString &operadoraAtual) override;
    bool ImportarMarcados(const QStringList &arquivos, TKVFrmProgress &progresso) override;
};
