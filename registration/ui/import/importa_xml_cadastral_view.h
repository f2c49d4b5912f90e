#pragma once
// "Importar Arquivo XML Cadastral": the import wizard over the registration XML files
// of a folder; each marked file replaces the sections it holds in its own quarter.
#include "xml/ui/import/importa_xml_assistente.h"

class TImportaXMLCadastralView : public TImportaXMLAssistente {
    Q_OBJECT
public:
    explicit TImportaXMLCadastralView(QWidget *parent = nullptr);

    // The user's documents folder.
    QString PastaInicial() const override;

protected:
    std::vector<TArquivoXMLImportavel> Listar(const QString &pasta, const QString &operadoraAtual) override;
    bool ImportarMarcados(const QStringList &arquivos, TKVFrmProgress &progresso) override;
};
