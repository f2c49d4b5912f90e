/*
 * Imports branches and phones from a delimited file, replacing those of the current operator and
 * quarter. Executar first reads the whole file into memory, validating each "D" and "T" line and
 * collecting the refusals in m_zqImportaErro. Once the file is read, it checks that each phone
 * belongs to an accepted branch. The database is touched only when no error was recorded, and then
 * the deletes and inserts share one transaction.
 */
#include "registration/branches/importa_dependencia.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_windows_application.h"
#include "framework/data/zq_lib.h"
#include "framework/files/kv_text_file.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/validation/kv_valid.h"

#include <QSet>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Keeps the line number and text beside the phone, because its branch is checked only after the
// file has been read and closed.
struct TTelefoneLido {
    TDependencia_TelefoneModel modelo;
    int linha = 0;
    QString texto;
};

// The fields of one line, read whole: a value longer than its column is refused with
// the field's name, never cut.
class TCamposDaLinha {
public:
    // Holds a reference to the list, not a copy, so the object must not outlive the line it was
    // made for.
    explicit TCamposDaLinha(const QStringList &valores) : m_valores(valores) {}
    QString Texto(int i, int tamanho, const QString &rotulo)
    {
        // Spaces around the value do not count towards its length. A CEP of "01310-100" has 9
        // characters against a limit of 8 and is refused. The whole value is still returned, so
        // the caller must look at Recusas before using the model.
        const QString valor = m_valores.at(i).trimmed();
        if (valor.size() > tamanho)
            m_recusas << KVValid::TextoLongo(rotulo, valor.size(), tamanho);
        return valor;
    }
    const QStringList &Recusas() const { return m_recusas; }

private:
    const QStringList &m_valores;
    QStringList m_recusas;
};

// Must run before any field is read by index. Unlike a refused value, a short line throws and ends
// the import at once; extra fields are accepted and ignored.
void exigirCampos(const QStringList &valores, int campos, const QString &tipo, int linha)
{
    if (valores.size() < campos)
        throw EKVError(u"Linha "_s + QString::number(linha) + u": o registro \""_s + tipo + u"\" precisa de "_s +
                       QString::number(campos) + u" campos e a linha tem "_s + QString::number(valores.size()) +
                       u". Nada foi importado."_s);
}

QString alertasEmLinhas(TKVAlertList &alertas)
{
    QStringList textos;
    for (int i = 0; i < alertas.Count(); ++i)
        textos << alertas.At(i).Text;
    return textos.join(u'\n');
}

// Identifies a phone by all its columns except the generated id. The control character between the
// parts keeps "1" and "23" from giving the same key as "12" and "3".
QString chaveTelefone(const TDependencia_TelefoneModel &m)
{
    QStringList partes;
    for (const char *c : {"id_operadora", "id_trimestre", "cpf_cnpj", "tipo", "ddi", "ddd", "numero", "ramal"})
        partes << m.AsString(QString::fromLatin1(c));
    return partes.join(QChar(0x1F));
}

// Called only with lists that passed every check. Commit is the last step, so an exception in any
// delete or insert skips it.
void substituirSecao(std::vector<TDependenciaModel> &dependencias, const std::vector<TTelefoneLido> &telefones)
{
    TKVTransaction tx;
    // Phones are deleted before branches, and further down the branches are inserted before their
    // phones.
    for (const QString &tabela : {u"dependencia_telefone"_s, u"dependencia"_s}) {
        TKVQueryPtr q = KVData::CreateQuery(
            u"delete from "_s + tabela + u" where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s);
        TZQLib::AtribuiOperadoraTrimestre(*q);
        q->ExecSQL(u"excluir o quadro de Dependências"_s);
    }
    TDependenciaDAL dal;
    for (TDependenciaModel &d : dependencias)
        dal.Insert(d);
    TKVQueryPtr ins = KVData::CreateQuery(
        u"insert into dependencia_telefone (dependencia_telefoneid, id_operadora, id_trimestre, cpf_cnpj, tipo, ddi,"
        u" ddd, numero, ramal) values (:pid, :pid_operadora, :pid_trimestre, :pcpf_cnpj, :ptipo, :pddi, :pddd,"
        u" :pnumero, :pramal)"_s);
    // The same statement runs for each phone, with every parameter set anew.
    for (const TTelefoneLido &t : telefones) {
        ins->SetParam(u"pid"_s, KVData::GetNextId(u"DEPENDENCIA_TELEFONE"_s, u"DEPENDENCIA_TELEFONEID"_s));
        for (const char *c : {"id_operadora", "id_trimestre", "cpf_cnpj", "tipo", "ddi", "ddd", "numero", "ramal"}) {
            const QString campo = QString::fromLatin1(c);
            // The parameter name is "p" plus the column name, as in pddi for ddi, so this list and
            // the insert text have to change together.
            ins->SetParam(u"p"_s + campo, t.modelo.AsString(campo));
        }
        ins->ExecSQL(u"gravar os telefones das dependências"_s);
    }
    tx.Commit();
}

} // namespace

TImportaDependencia::TImportaDependencia()
    : m_dependenciaBLL(std::make_unique<TDependenciaBLL>()),
      m_dependencia_TelefoneBLL(std::make_unique<TDependencia_TelefoneBLL>()),
      m_zqImportaErro(std::make_unique<TZQImportaErro>())
{
}

TImportaDependencia::~TImportaDependencia() = default;

bool TImportaDependencia::Executar(const QString &NomeArquivo)
{
    NotifyObservers();
    const TAvisoAoFim aoFim(*this);
    TKVDelimitedTextFile arquivo(NomeArquivo, TModeFile::tmfOpenRead);
    IniciarLeitura(NomeArquivo, arquivo);

    std::vector<TDependenciaModel> dependencias;
    // CNPJs of the accepted branches: used to drop repeated "D" lines and, after the reading, to
    // check the phones.
    QSet<QString> cnpjs;
    std::vector<TTelefoneLido> telefones;
    QSet<QString> chavesTelefone;
    int lidas = 0;
    bool cancelado = false;
    while (!arquivo.Eof()) {
        arquivo.ReadLine();
        if (++lidas % 100 == 0) {
            NotifyObservers();
            if (SubjectInfo().UserCanceled) {
                cancelado = true;
                break;
            }
        }
        const QStringList &v = arquivo.values;
        const int linha = arquivo.GetCurrentLineNumber();
        // Lines of any other kind are skipped without an error, among them the header, whose first
        // field is TipoLancamento.
        const QString tipo = v.isEmpty() ? QString() : v.at(0);
        if (tipo == u"D"_s) {
            // The kind plus nine values, indexes 0 to 9.
            exigirCampos(v, 10, tipo, linha);
            TDependenciaModel m;
            TCamposDaLinha campos(v);
            m.SetValue(u"id_operadora"_s, m_operadoraID);
            m.SetValue(u"id_trimestre"_s, m_trimestreID);
            m.SetValue(u"cpf_cnpj"_s, campos.Texto(1, 14, u"CPF_CNPJ"_s));
            m.SetValue(u"nome"_s, campos.Texto(2, 60, u"NOME"_s));
            m.SetValue(u"tipo"_s, campos.Texto(3, 10, u"TIPO"_s));
            m.SetValue(u"endereco"_s, campos.Texto(4, 60, u"ENDERECO"_s));
            m.SetValue(u"numero"_s, KVString::ToInteger(v.at(5).trimmed()));
            m.SetValue(u"complemento_endereco"_s, campos.Texto(6, 20, u"COMPLEMENTO_ENDERECO"_s));
            m.SetValue(u"bairro"_s, campos.Texto(7, 20, u"BAIRRO"_s));
            m.SetValue(u"id_municipio"_s, KVString::ToInteger(v.at(8).trimmed()));
            m.SetValue(u"cep"_s, campos.Texto(9, 8, u"CEP"_s));
            // The rule object is reused for every line. Without this, alerts from an earlier line
            // would make the count test below refuse this one.
            m_dependenciaBLL->GetAlertList().Clear();
            if (!campos.Recusas().isEmpty()) {
                // The values were not read as the file holds them: their rules would judge others.
                m_zqImportaErro->AddError(linha, arquivo.Line, campos.Recusas().join(u'\n'));
            } else if (!m_dependenciaBLL->IsValid(m, false) || m_dependenciaBLL->GetAlertList().Count() > 0) {
                // A branch is refused for any alert, even when IsValid returns true; the phones
                // below are judged by IsValid alone.
                m_zqImportaErro->AddError(linha, arquivo.Line, alertasEmLinhas(m_dependenciaBLL->GetAlertList()));
            } else if (!cnpjs.contains(m.AsString(u"cpf_cnpj"_s))) {
                // The first line of a CNPJ wins; a later valid one with the same CNPJ is dropped
                // without an error.
                cnpjs.insert(m.AsString(u"cpf_cnpj"_s));
                dependencias.push_back(m);
            }
        } else if (tipo == u"T"_s) {
            // The kind plus six values, indexes 0 to 6.
            exigirCampos(v, 7, tipo, linha);
            TTelefoneLido t;
            t.linha = linha;
            t.texto = arquivo.Line;
            t.modelo.SetValue(u"id_operadora"_s, m_operadoraID);
            t.modelo.SetValue(u"id_trimestre"_s, m_trimestreID);
            TCamposDaLinha campos(v);
            t.modelo.SetValue(u"cpf_cnpj"_s, campos.Texto(1, 14, u"CPF_CNPJ"_s));
            t.modelo.SetValue(u"tipo"_s, campos.Texto(2, 10, u"TIPO"_s));
            t.modelo.SetValue(u"ddi"_s, campos.Texto(3, 2, u"DDI"_s));
            t.modelo.SetValue(u"ddd"_s, campos.Texto(4, 2, u"DDD"_s));
            t.modelo.SetValue(u"numero"_s, campos.Texto(5, 8, u"NUMERO"_s));
            t.modelo.SetValue(u"ramal"_s, campos.Texto(6, 4, u"RAMAL"_s));
            m_dependencia_TelefoneBLL->GetAlertList().Clear();
            if (!campos.Recusas().isEmpty()) {
                // The length refusals are reported alone, without running the validation rules on
                // this phone.
                m_zqImportaErro->AddError(linha, arquivo.Line, campos.Recusas().join(u'\n'));
            } else if (!m_dependencia_TelefoneBLL->IsValid(t.modelo, false)) {
                m_zqImportaErro->AddError(
                    linha, arquivo.Line, alertasEmLinhas(m_dependencia_TelefoneBLL->GetAlertList()));
            } else if (!chavesTelefone.contains(chaveTelefone(t.modelo))) {
                // A phone repeated in every column is kept once, also without an error.
                chavesTelefone.insert(chaveTelefone(t.modelo));
                telefones.push_back(std::move(t));
            }
        }
        SubjectInfo().Position = arquivo.GetReadParcent();
    }
    arquivo.Close();
    // Leaves before any delete, so a cancelled import changes nothing in the tables.
    if (cancelado)
        return false;

    // Done after the whole file is read, so a "T" line may come before its "D" line. A phone whose
    // branch was refused is reported here as well, since that CNPJ never entered the set.
    for (const TTelefoneLido &t : telefones) {
        const QString cnpj = t.modelo.AsString(u"cpf_cnpj"_s);
        if (!cnpjs.contains(cnpj))
            m_zqImportaErro->AddError(t.linha,
                                      t.texto,
                                      u"O CNPJ informado não existe no cadastro de Dependência. CNPJ: "_s +
                                          KVString::FormatMask(cnpj, TFormatMask::fmCNPJ));
    }
    // One recorded error is enough to stop the replacement; valid lines are not imported on their
    // own.
    if (m_zqImportaErro->HasError())
        return false;
    substituirSecao(dependencias, telefones);
    return true;
}
