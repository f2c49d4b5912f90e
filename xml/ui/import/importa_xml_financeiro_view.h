#pragma once
// "Importar Arquivo XML Financeiro": the import wizard over the financial XML files of
// a folder; each marked file replaces its quarter.
#include "xml/import/importa_xml_financeiro.h"
#include "xml/ui/import/importa_xml_assistente.h"

class TImportaXMLFinanceiroView : public TImportaXMLAssistente {
    Q_OBJECT
public:
    explicit TImportaXMLFinanceiroView(QWidget *parent = nullptr);

protected:
    std::vector<TArquivoXMLImportavel> Listar(const QString &pasta, const QString &operadoraAtual) override;
    bool ImportarMarcados(const QStringList &arquivos, TKVFrmProgress &progresso) override;
};
