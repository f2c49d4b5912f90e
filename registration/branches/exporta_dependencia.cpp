/*
 * Exports the branches of the current operator and quarter, with their phones, to a text file
 * separated by semicolons. The work has two phases: the queries are read into memory and each
 * value is checked, and only then is the file opened and written. The field lists drive the
 * reading, the header and the error texts, so their order is the file's layout. Progress goes to
 * the observers through SubjectInfo.
 */
#include "registration/branches/exporta_dependencia.h"

#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"
#include "framework/files/kv_text_file.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_numeric.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// One branch held in memory between the two phases; nome and cnpj are there to name it in a
// refusal.
struct TLinhaExportada {
    QString nome;
    QString cnpj;
    QStringList dependencia;
    std::vector<QStringList> telefones;
};

// A null becomes an empty text, so the field still takes its place in the line and the later ones
// do not shift.
QString valorExportado(const QVariant &v) { return v.isNull() ? QString() : v.toString().trimmed(); }

QStringList valoresDe(const TKVQuery &q, const QStringList &campos)
{
    QStringList valores;
    for (const QString &campo : campos)
        valores << valorExportado(q.FieldByName(campo));
    return valores;
}

// With no quoting in the format, a name such as "A;B" would read back as two fields and push every
// later one along. Both lists must have the same order, since the index of the value also picks
// the field name for the message.
void recusarSeparador(const TLinhaExportada &d, const QStringList &campos, const QStringList &valores)
{
    for (qsizetype i = 0; i < valores.size(); ++i) {
        if (valores.at(i).contains(u';'))
            throw EKVError(u"A Dependência \""_s + d.nome + u"\" (CNPJ "_s + d.cnpj +
                           u") tem o caractere \";\" no campo "_s + campos.at(i).toUpper() +
                           u". O arquivo separado por \";\" não pode guardar esse valor;"
                           u" corrija o cadastro e exporte novamente."_s);
    }
}

} // namespace

const QStringList &TExportaDependencia::CamposDependencia()
{
    // TImportaDependencia reads these by position, after the record kind: cpf_cnpj is field 1 and
    // cep field 9. Changing the order here means changing it there.
    static const QStringList campos = {u"cpf_cnpj"_s,
                                       u"nome"_s,
                                       u"tipo"_s,
                                       u"endereco"_s,
                                       u"numero"_s,
                                       u"complemento_endereco"_s,
                                       u"bairro"_s,
                                       u"id_municipio"_s,
                                       u"cep"_s};
    return campos;
}

const QStringList &TExportaDependencia::CamposTelefone()
{
    static const QStringList campos = {u"cpf_cnpj"_s, u"tipo"_s, u"ddi"_s, u"ddd"_s, u"numero"_s, u"ramal"_s};
    return campos;
}

// Names only the "D" fields; the "T" lines have no header of their own.
QString TExportaDependencia::Cabecalho() { return u"TipoLancamento;"_s + CamposDependencia().join(u';').toUpper(); }

bool TExportaDependencia::Executar(const QString &NomeArquivo, TTipoArquivo TipoArquivo)
{
    m_nomeArquivo = NomeArquivo;
    if (TipoArquivo != TTipoArquivo::tpArqCSV)
        return false;

    // Everything is read and checked first: a refused value leaves the file untouched.
    std::vector<TLinhaExportada> linhas;
    {
        TKVQueryPtr dep = KVData::CreateQuery(
            u"select * from Dependencia where Id_operadora = :pID_operadora and id_trimestre = :pID_trimestre"_s);
        TZQLib::AtribuiOperadoraTrimestre(*dep);
        dep->Open(u"ler as dependências"_s);
        // Created once and opened again for each branch with its own CNPJ.
        TKVQueryPtr tel = KVData::CreateQuery(
            u"select * from Dependencia_Telefone where Id_operadora = :pID_operadora and id_trimestre = :pID_trimestre"
            u" and cpf_cnpj = :pcpf_cnpj"_s);
        for (; !dep->Eof(); dep->Next()) {
            TLinhaExportada d;
            d.nome = valorExportado(dep->FieldByName(u"nome"_s));
            d.cnpj = valorExportado(dep->FieldByName(u"cpf_cnpj"_s));
            d.dependencia = valoresDe(*dep, CamposDependencia());
            recusarSeparador(d, CamposDependencia(), d.dependencia);
            TZQLib::AtribuiOperadoraTrimestre(*tel);
            // Uses the stored CNPJ, not the trimmed d.cnpj, so that the phones are matched by the
            // value the table holds.
            tel->SetParam(u"pcpf_cnpj"_s, dep->FieldByName(u"cpf_cnpj"_s).toString());
            tel->Open(u"ler os telefones da dependência"_s);
            for (; !tel->Eof(); tel->Next()) {
                d.telefones.push_back(valoresDe(*tel, CamposTelefone()));
                recusarSeparador(d, CamposTelefone(), d.telefones.back());
            }
            // Closed before the next branch sets new parameters and opens it again.
            tel->Close();
            linhas.push_back(std::move(d));
        }
    }

    // Opened only now, after the checks, because opening for writing may already affect an
    // existing file.
    TKVTextFile arquivo(NomeArquivo, TModeFile::tmfOpenWrite);
    if (!arquivo.Open())
        throw EKVError(u"Não foi possível criar o arquivo "_s + NomeArquivo);
    // A file replaced over one that was UTF-8 keeps its byte-order mark.
    arquivo.WriteLine((arquivo.IsUtf8() ? QString(QChar(0xFEFF)) : QString()) + Cabecalho());
    // Progress is measured in branches, while contador below counts lines.
    SubjectInfo().Max = static_cast<int>(linhas.size());
    SubjectInfo().Position = 0;
    int contador = 0;
    for (const TLinhaExportada &d : linhas) {
        SubjectInfo().Position += 1;
        SubjectInfo().VarText = KVNumeric::ToString(SubjectInfo().Position);
        arquivo.WriteLine(u"D;"_s + d.dependencia.join(u';'));
        ++contador;
        for (const QStringList &t : d.telefones) {
            arquivo.WriteLine(u"T;"_s + t.join(u';'));
            ++contador;
        }
        if (SubjectInfo().UserCanceled)
            break;
        // Observers are told after about 300 lines, not for each one. The test runs between
        // branches: with two phones each, a branch adds three lines and the notice comes after 100
        // branches.
        if (contador >= 300) {
            NotifyObservers();
            contador = 0;
        }
    }
    arquivo.Close();
    return true;
}
