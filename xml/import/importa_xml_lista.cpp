/*
 * Works in two steps: each directory entry goes through the caller's reader and is marked "S" or
 * "N" against the current operator, then the kept entries are sorted by mark and quarter.
 */
#include "xml/import/importa_xml_lista.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

namespace ImportaXMLLista {

std::vector<TArquivoXMLImportavel>
ListarPasta(const QString &pasta, const QString &operadoraAtual, const TIdentificarArquivo &identificar)
{
    std::vector<TArquivoXMLImportavel> lista;
    QDir dir(pasta);
    // Without QDir::CaseSensitive the pattern takes "ARQUIVO.XML" as well.
    dir.setNameFilters({u"*.xml*"_s});
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Name)) {
        TArquivoXMLImportavel arquivo;
        arquivo.CaminhoArquivo = info.absoluteFilePath();
        arquivo.NomeArquivo = info.fileName();
        bool lido = false;
        // An exception drops this one entry and the loop goes on with the next file.
        try {
            lido = identificar(arquivo);
        } catch (const std::exception &) {
            lido = false;
        }
        if (!lido || arquivo.RegistroANS.isEmpty() || arquivo.Trimestre.isEmpty())
            continue;
        arquivo.ArquivoValido = arquivo.RegistroANS == operadoraAtual ? u"S"_s : u"N"_s;
        lista.push_back(arquivo);
    }
    // "S" compares above "N" and "202402" above "202401", hence the descending tests. Being
    // stable, the sort leaves ties in QDir's name order.
    std::stable_sort(lista.begin(), lista.end(), [](const TArquivoXMLImportavel &a, const TArquivoXMLImportavel &b) {
        if (a.ArquivoValido != b.ArquivoValido)
            return a.ArquivoValido > b.ArquivoValido;
        return a.Trimestre > b.Trimestre;
    });
    return lista;
}

} // namespace ImportaXMLLista
