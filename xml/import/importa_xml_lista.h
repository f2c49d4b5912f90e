#pragma once
// The filed XML files of a folder as an import lists them: every entry matching
// "*.xml*" (case ignored) that is a readable file, identified by the caller's reader
// from its identification only; the current operator's files first, then the latest
// quarter first. A file that cannot be read or identified is left out.
#include <QString>
#include <functional>
#include <vector>

// One XML file of a folder as an import lists it.
struct TArquivoXMLImportavel {
    QString CaminhoArquivo;
    QString NomeArquivo;
    // "S" for a file of the current operator, which alone can be marked.
    QString ArquivoValido;
    QString RegistroANS;
    QString CNPJ;
    QString Trimestre;
};

namespace ImportaXMLLista {

// Fills RegistroANS, CNPJ and Trimestre of the file at CaminhoArquivo; false (or an
// exception) when the file is not one the import reads.
using TIdentificarArquivo = std::function<bool(TArquivoXMLImportavel &arquivo)>;

std::vector<TArquivoXMLImportavel>
ListarPasta(const QString &pasta, const QString &operadoraAtual, const TIdentificarArquivo &identificar);

} // namespace ImportaXMLLista
