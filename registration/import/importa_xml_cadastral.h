#pragma once
// Imports filed registration XML files: each file goes into the quarter its period
// falls in, section by section (operator, administrators, responsible persons,
// representatives, shareholders, controlled companies, branches), each section found
// replacing what the quarter held. A file is stored in one transaction: a failing file
// leaves its quarter as it was. Progress goes to the observers, one step a section.
#include "framework/files/kv_patterns.h"
#include "xml/import/importa_xml_lista.h"

#include <QString>
#include <QStringList>
#include <vector>

class TImportaXMLCadastral : public TSubject {
public:
    // Imports one file; false, with the message in GetMsgErro, when anything failed.
    bool Importar(const QString &NomeArquivo);
    QString GetMsgErro() const { return m_msgErro; }
    // GlobalPosition 0 and GlobalMax max; the observers are not told.
    void SetMaxGlobalProgress(int max);
    void SetPositionGlobalProgress(int position);

    // The quarter (YYYYQQ) of a period written YYYY-MM-DD; empty when it is not a date.
    static QString TrimestreDoPeriodo(const QString &periodo);
    // The step texts of one file, in their order.
    static QStringList Etapas();

private:
    void ImportarArquivo(const QString &NomeArquivo);
    void AvancarEtapa(const QString &texto);

    QString m_msgErro;
};

namespace ImportaXMLCadastralLista {
// The registration XML files of the folder, read from their identification only.
std::vector<TArquivoXMLImportavel> ListarPasta(const QString &pasta, const QString &operadoraAtual);
} // namespace ImportaXMLCadastralLista
