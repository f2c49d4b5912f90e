/*
 * Stores one filed registration XML by walking a fixed table of sections, each pairing a step text
 * with a lambda that reads the section and saves it only when the read found it. Importar is the
 * catching wrapper around ImportarArquivo, which reads the identification first, because the
 * operator, quarter and CNPJ must be set on the saver before a section is saved. One reader and
 * one saver serve the whole file, and the commit comes after the last section. The folder listing
 * uses the same period conversion but reads no section.
 */
#include "registration/import/importa_xml_cadastral.h"

#include "framework/data/kv_data_connection.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_environment.h"
#include "xml/reading/zq_le_diops_cadastral.h"
#include "xml/saving/xml_cadastral_salvar.h"

#include <QDate>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A section of the file: its step text, and the read and the save when the file has it.
struct TEtapaImportaXMLCadastral {
    QString texto;
    std::function<void(TZQLeDIOPSCadastral &, TXMLCadastralSalvar &)> executar;
};

// The table's order is the order of import, and the progress maximum and Etapas are both taken
// from it, so a section added here needs no change elsewhere in this code. It is built once, on
// the first call.
const std::vector<TEtapaImportaXMLCadastral> &importaXmlCadastralEtapas()
{
    using L = TZQLeDIOPSCadastral;
    using S = TXMLCadastralSalvar;
    static const std::vector<TEtapaImportaXMLCadastral> etapas{
        // clang-format off
        {u"Operadora"_s,
         [](L &l, S &s) {
             if (l.LerOperadora())
                 s.salvarOperadora(l.ListOperadora);
         }},
        {u"Administradores"_s,
         [](L &l, S &s) {
             if (l.LerAdministradores())
                 s.salvarAdministradores(l.ListAdministradores);
         }},
        {u"Responsável"_s,
         [](L &l, S &s) {
             if (l.LerResponsavel())
                 s.SalvarResponsavel(l.ListResponsavel);
         }},
        {u"Representante"_s,
         [](L &l, S &s) {
             if (l.LerRepresentante())
                 s.SalvarRepresentante(l.ListRepresentante);
         }},
        {u"Acionista"_s,
         [](L &l, S &s) {
             // This list is reached through a pointer, dereferenced only after the read has
             // reported the section.
             if (l.LerAcionista())
                 s.SalvarAcionista(*l.ListAcionista);
         }},
        {u"Controlada"_s,
         [](L &l, S &s) {
             if (l.LerControlada())
                 s.SalvarControlada(l.ListControlada);
         }},
        {u"Dependente"_s,
         [](L &l, S &s) {
             if (l.LerDependente())
                 s.SalvarDependente(l.ListDependete);
         }},
        // clang-format on
    };
    return etapas;
}

} // namespace

QString TImportaXMLCadastral::TrimestreDoPeriodo(const QString &periodo)
{
    // QDate needs the day first, so a period of 2024-05-31 has to become 31/05/2024 before it
    // parses, and it then gives 202402. A day that does not exist makes the date invalid and the
    // result empty.
    const QDate data = QDate::fromString(TZQLib::DDMMAAAA(periodo.trimmed()), u"dd/MM/yyyy"_s);
    return data.isValid() ? TZQLib::RetornarTrimestre(data) : QString();
}

QStringList TImportaXMLCadastral::Etapas()
{
    QStringList textos;
    for (const TEtapaImportaXMLCadastral &etapa : importaXmlCadastralEtapas())
        textos << etapa.texto;
    return textos;
}

void TImportaXMLCadastral::SetMaxGlobalProgress(int max)
{
    SubjectInfo().GlobalPosition = 0;
    SubjectInfo().GlobalMax = max;
}

void TImportaXMLCadastral::SetPositionGlobalProgress(int position)
{
    SubjectInfo().GlobalPosition = position;
    NotifyObservers();
}

void TImportaXMLCadastral::AvancarEtapa(const QString &texto)
{
    // The count goes up before the section runs: the observers see 1 of 7 while the first is being
    // read, and 7 of 7 when the last one starts, not when it ends.
    ++SubjectInfo().Position;
    SubjectInfo().VarText = texto;
    NotifyObservers();
    KVEnvironment::GCCollector();
}

bool TImportaXMLCadastral::Importar(const QString &NomeArquivo)
{
    // Without this, the message of an earlier failed file would still be there after a successful
    // import.
    m_msgErro.clear();
    try {
        ImportarArquivo(NomeArquivo);
        return true;
    } catch (const EKVError &e) {
        m_msgErro = e.message();
    } catch (const std::exception &e) {
        m_msgErro = QString::fromUtf8(e.what());
    }
    return false;
}

void TImportaXMLCadastral::ImportarArquivo(const QString &NomeArquivo)
{
    // The observers get the reset before the file is opened, so the previous file's last step is
    // gone even when opening fails.
    SubjectInfo().Position = 0;
    SubjectInfo().Max = static_cast<int>(importaXmlCadastralEtapas().size());
    SubjectInfo().VarText.clear();
    NotifyObservers();

    TZQLeDIOPSCadastral leitor;
    leitor.AbrirArquivo(NomeArquivo);
    leitor.LerIdentificador();
    TXMLCadastralSalvar salvar;
    salvar.id_operadora = leitor.Identificador.RegistroANS;
    salvar.Trimeste = TrimestreDoPeriodo(leitor.Identificador.Periodo);
    // Refused before the transaction begins: the quarter is where the sections are stored, so
    // there would be no place for them.
    if (salvar.Trimeste.isEmpty())
        throw EKVError(
            u"O período \"%1\" do arquivo %2 não é uma data válida."_s.arg(leitor.Identificador.Periodo, NomeArquivo));
    salvar.cpf_cnpj = leitor.Identificador.CNPJ;
    salvar.ModalidadeOperadora = leitor.LerModalidade();

    // The whole file or nothing of it: the sections join this transaction.
    TKVTransaction transacao;
    // An exception in a section leaves the loop before Commit, so the sections already saved are
    // dropped too.
    for (const TEtapaImportaXMLCadastral &etapa : importaXmlCadastralEtapas()) {
        AvancarEtapa(etapa.texto);
        etapa.executar(leitor, salvar);
    }
    transacao.Commit();
}

namespace ImportaXMLCadastralLista {

std::vector<TArquivoXMLImportavel> ListarPasta(const QString &pasta, const QString &operadoraAtual)
{
    return ImportaXMLLista::ListarPasta(pasta, operadoraAtual, [](TArquivoXMLImportavel &arquivo) {
        // A reader of its own for each file: only the identification is read.
        TZQLeDIOPSCadastral leitor;
        leitor.AbrirArquivo(arquivo.CaminhoArquivo);
        leitor.LerIdentificador();
        arquivo.RegistroANS = leitor.Identificador.RegistroANS;
        arquivo.CNPJ = leitor.Identificador.CNPJ;
        // A bad period leaves the quarter empty here and the file stays listed; only the import
        // itself refuses it.
        arquivo.Trimestre = TImportaXMLCadastral::TrimestreDoPeriodo(leitor.Identificador.Periodo);
        return true;
    });
}

} // namespace ImportaXMLCadastralLista
