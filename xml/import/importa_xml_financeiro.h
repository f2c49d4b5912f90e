#pragma once
// Imports filed financial XML files as whole quarters: the layout of each file decides
// its reader and saver, every quadro of the file replaces what its quarter held, and
// the quarter's trial balance is marked as not validated and as imported. Each file
// runs in one transaction, committed only after its marks are set: a failing file
// leaves nothing of itself, and the files imported before it stay.
#include "framework/files/kv_patterns.h"
#include "framework/files/zq_importa_erro.h"
#include "xml/import/importa_xml_lista.h"
#include "xml/saving/xml_financeiro_salvar_lib.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TImportaXMLFinanceiro : public TSubject {
public:
    TImportaXMLFinanceiro();
    ~TImportaXMLFinanceiro();

    // Imports one file; true when done. Any failure raises and rolls the file back.
    bool Importar(const QString &NomeArquivo);
    static bool EModeloNovo(const QString &NomeArquivo);
    // The message of the last failed file of the layout from 2016, naming its step.
    QString GetMsgErro() const { return m_msgErro; }
    // GlobalPosition 0 and GlobalMax max; the observers are not told.
    void SetMaxGlobalProgress(int max);
    void SetPositionGlobalProgress(int position);

    // The marked files in their order: "n de total - path" as the global text, each
    // file imported and counted. The first failure ends the run and raises.
    void ImportarArquivos(const QStringList &arquivos);

    // The values the imported files held and their savers could not store, one error
    // each, naming the file and the element; a file that failed adds nothing. The
    // savers' warnings on what they stored (a missing list) follow, each once a run.
    TZQImportaErro &ImportaErro() { return *m_importaErro; }

    QString Trimestre() const { return m_trimestre; }
    QString Operadora() const { return m_operadora; }

    // The step texts of the road from 2016 for a quarter YYYYQQ, in their order.
    static QStringList EtapasModeloNovo(const QString &trimestre);

private:
    void ImportarModeloNovo(const QString &NomeArquivo);
    void ImportarModeloAnterior(const QString &NomeArquivo);
    void AvancarEtapa(const QString &texto);

    QString m_msgErro;
    std::unique_ptr<TZQImportaErro> m_importaErro;
    TValoresNaoGravados m_naoGravados;
    TValoresNaoGravados m_avisos;
    QSet<QString> m_avisosDados;
    QString m_trimestre;
    QString m_operadora;
};

// One financial XML file of a folder as the import lists it.
using TArquivoXMLFinanceiro = TArquivoXMLImportavel;

namespace ImportaXMLFinanceiroLista {
// The financial XML files of the folder ("*.xml*"), read from their identification
// only: the current operator's files first, then the latest quarter first. A file whose
// layout or identification cannot be read is left out.
std::vector<TArquivoXMLFinanceiro> ListarPasta(const QString &pasta, const QString &operadoraAtual);
} // namespace ImportaXMLFinanceiroLista
