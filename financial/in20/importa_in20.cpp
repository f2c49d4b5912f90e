/*
 * Reads a ';'-delimited text file of tax accounts (record type 1) and their balances (type 2) and
 * replaces the current operator's quarter rows with them. Importar reads line by line through
 * lerLinha, which hands each record to lerConta or lerSaldo; accepted records gather in two
 * in-memory lists and refused ones in the error list, without touching the database. Once the file
 * is read, the balances are checked against the accounts. Salvar works from those lists alone, so
 * it has to follow an Importar on the same object.
 */
#include "financial/in20/importa_in20.h"

#include "entities/model/entity_amount.h"
#include "entities/quadros/quadro_valor.h"
#include "entities/quadros/tributo_conta_entity.h"
#include "financial/in20/tributo_saldo_entity.h"
#include "financial/quadro_celula.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/zq_lib.h"
#include "framework/files/kv_text_file.h"
#include "framework/files/zq_importa_erro.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_date.h"
#include "framework/system/kv_system_strings.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

const QString kIn20Quebra = u"\r\n"_s;

// The fields of one kind of record, in order. Digits-only fields fail with the reader's
// "somente números" message; every other field passes the line check and is converted
// as it stands.
std::unique_ptr<TTextFieldDef> in20Definicoes(const QStringList &nomes, const QSet<int> &numericos)
{
    // The positions in numericos are 0-based, with the record type at 0: {1} marks the second
    // field, the account, as digits-only.
    auto defs = std::make_unique<TTextFieldDef>();
    for (int i = 0; i < nomes.size(); ++i)
        defs->Add(nomes.at(i), numericos.contains(i) ? TTextFieldType::ftInteger : TTextFieldType::ftString, 255);
    return defs;
}

QDate in20Data(const QString &texto)
{
    // A conversion result of 0 is taken as no date and becomes a null QDate, so the business rule
    // sees a missing date and not the calendar day that 0 stands for.
    const TDateTime d = KVString::ToDate(texto.trimmed());
    return d == 0 ? QDate() : KVDate::ToQDate(d);
}

TKVCurrency in20Valor(const QString &texto) { return KVString::ToAmount(KVString::CorrigirDecimal(texto)); }

int in20Contagem(const QString &texto) { return KVString::ToInteger(texto.trimmed()); }

} // namespace

// The error list exists from construction on, so it can be used before the first Importar.
TImportaIN20::TImportaIN20() : m_tbErro(std::make_unique<TZQImportaErro>()) {}

TImportaIN20::~TImportaIN20() = default;

void TImportaIN20::registrarErro(int numero, const QString &mensagem, const QString &conteudo)
{
    // AddError takes the line's content before the message, the reverse of this method's own
    // parameter order.
    m_hasError = true;
    m_tbErro->AddError(numero, conteudo, mensagem);
}

bool TImportaIN20::Importar(const QString &NomeArquivo)
{
    // Everything from an earlier import is dropped first, so the same object can read several
    // files without mixing their lines. The error list is a new object each time: a pointer or
    // reference to the former one is no longer valid after this.
    m_hasError = false;
    m_tbTributo_Conta.clear();
    m_tbTributo_Saldo.clear();
    m_tbErro = std::make_unique<TZQImportaErro>();

    TKVDelimitedTextFile arquivo(NomeArquivo, TModeFile::tmfOpenRead);
    arquivo.Delimiter = u';';
    arquivo.SkipBlankLines = true;
    // The first line is read as a record like the others; a line of column titles would be refused
    // for its record type.
    arquivo.FirstLineIsHeader = false;
    if (!arquivo.Open())
        return false;
    SubjectInfo().Max = 100;
    SubjectInfo().Position = 0;
    while (!arquivo.Eof()) {
        // ReadLine also splits the line into arquivo.values, which lerLinha receives below
        // together with the whole text kept for the error list.
        const QString linha = arquivo.ReadLine();
        SubjectInfo().Position = arquivo.GetReadParcent();
        NotifyObservers();
        // A cancelled import returns false but leaves the records read so far in the lists; Salvar
        // must not follow a false result, or it would store part of the file.
        if (SubjectInfo().UserCanceled)
            return false;
        if (KVString::Trim(linha).isEmpty())
            continue; // blank lines at the end of the file
        const int numero = arquivo.GetCurrentLineNumber();
        try {
            // Two kinds of failure part here. A refused record is registered and reading goes on,
            // so the user gets the errors of the whole file at once; an exception, such as a line
            // with too few fields, ends the import and is raised again with the file name and line
            // number.
            lerLinha(arquivo.values, linha, numero);
        } catch (const std::exception &e) {
            throw EKVError(u"Ocorreu um erro durante a leitura do arquivo."_s + kIn20Quebra + NomeArquivo +
                           kIn20Quebra + QString::number(numero) + kIn20Quebra + QString::fromUtf8(e.what()));
        }
    }
    arquivo.Close();

    // This waits for the end of the file because a balance may come before its account. Only
    // accepted accounts are in the set: if the type 1 line of an account was refused, each
    // accepted balance of that account gets an error here too.
    QSet<QString> contas;
    for (const TTributo_ContaModel &c : m_tbTributo_Conta)
        contas.insert(c.AsString(u"Id_Conta"_s));
    for (const TSaldoLido &s : m_tbTributo_Saldo) {
        const QString conta = s.Model.AsString(u"Id_Conta"_s);
        if (!contas.contains(conta))
            registrarErro(s.Linha,
                          u"Conta informada "_s + conta +
                              u" com tipo 2 (lançamento de saldo), não informada com tipo 1 (Tributo). Para os "
                              "apontamentos de saldo deve existir a conta de tributo."_s,
                          u"Conta discriminada "_s + conta + u" não consta como tributo"_s);
    }
    // True means the file was read to its end, even when lines were refused; m_hasError tells
    // whether there were any.
    return true;
}

void TImportaIN20::lerLinha(const QStringList &values, const QString &linha, int numero)
{
    // The type is compared as it stands, so " 1" with a leading space is refused. value(0) gives
    // an empty text for a line without fields, which ends in the same refusal.
    const QString tipo = values.value(0);
    if (tipo == u"1"_s)
        lerConta(values, linha, numero);
    else if (tipo == u"2"_s)
        lerSaldo(values, linha, numero);
    else
        registrarErro(numero, u"Tipo de registro deve ser 1 ou 2. Informado: "_s + tipo, linha);
}

namespace {

void in20ExigirCampos(const QStringList &values, int campos)
{
    // Extra fields pass; only a shorter line raises, which stops the whole import. For example, a
    // type 1 line with 6 fields instead of 7 is not listed as a refused line.
    if (values.size() < campos)
        throw EKVError(u"O registro do tipo "_s + values.value(0) + u" deve ter "_s + QString::number(campos) +
                       u" campos; a linha tem "_s + QString::number(values.size()) + u"."_s);
}

} // namespace

bool TImportaIN20::camposConferem(QStringList &values, const TTextFieldDef &defs, const QString &linha, int numero)
{
    // The count comes first because the callers read the fields with at(), which requires that
    // each position exists.
    in20ExigirCampos(values, defs.Count());
    TKVTextFile conferencia;
    if (conferencia.Validate(values, defs))
        return true;
    registrarErro(numero, conferencia.GetAlertList().ToStringMessage(), linha);
    return false;
}

void TImportaIN20::lerConta(QStringList values, const QString &linha, int numero)
{
    // Built on the first type 1 line and reused for the later ones. The order must match the
    // positions read below, and the number of names is also the minimum number of fields.
    static const std::unique_ptr<TTextFieldDef> defs = in20Definicoes({u"Tipo Registro"_s,
                                                                       u"Conta Contábil"_s,
                                                                       u"Período de Competência"_s,
                                                                       u"Valor Início Trimestre"_s,
                                                                       u"Total pago Trimestre"_s,
                                                                       u"Atualização Monetária"_s,
                                                                       u"Saldo Final Trimestre"_s},
                                                                      {1});
    if (!camposConferem(values, *defs, linha, numero))
        return;
    TTributo_Conta conta;
    TTributo_ContaModel &m = conta.Model();
    // Operator and quarter are filled in before IsValid so that the business rule sees the
    // complete record.
    m.SetValue(u"Id_operadora"_s, QuadroValor::OperadoraAtual());
    m.SetValue(u"Id_trimestre"_s, QuadroValor::TrimestreAtual());
    m.SetValue(u"Id_Conta"_s, values.at(1).trimmed());
    m.SetValue(u"dtCompetencia"_s, in20Data(values.at(2)));
    m.SetValue(u"valorInicialTrim"_s, in20Valor(values.at(3)));
    m.SetValue(u"valorPagoTrim"_s, in20Valor(values.at(4)));
    m.SetValue(u"valorAtualMone"_s, in20Valor(values.at(5)));
    m.SetValue(u"valorSaldoFinalTrim"_s, in20Valor(values.at(6)));
    if (!conta.BLL().IsValid(m, true)) {
        registrarErro(numero, conta.BLL().GetAlertList().ToStringMessage(), linha);
        return;
    }
    // The first line of an account is kept and later ones are refused. The comparison covers
    // accepted accounts only, so a corrected repeat of a refused line is taken.
    const QString id = m.AsString(u"Id_Conta"_s);
    for (const TTributo_ContaModel &lida : m_tbTributo_Conta) {
        if (lida.AsString(u"Id_Conta"_s) == id) {
            registrarErro(numero, u"Já existe lançamento para a conta: "_s + id, linha);
            return;
        }
    }
    m_tbTributo_Conta.push_back(m);
}

void TImportaIN20::lerSaldo(QStringList values, const QString &linha, int numero)
{
    // The digits-only positions are the account (1) and the three instalment counts (6, 9 and 10);
    // dates and amounts pass as text and are converted below.
    static const std::unique_ptr<TTextFieldDef> defs = in20Definicoes({u"Tipo Registro"_s,
                                                                       u"Conta Contábil"_s,
                                                                       u"Tipo Imposto"_s,
                                                                       u"nomeImposto"_s,
                                                                       u"Período Competência"_s,
                                                                       u"Data Adesão REFIS"_s,
                                                                       u"Num Total Parcelas"_s,
                                                                       u"Valor Total Financiado"_s,
                                                                       u"Valor Total Pago"_s,
                                                                       u"qtdeParcelasDevidas"_s,
                                                                       u"Qtd Parcelas Pagas Trimestre"_s,
                                                                       u"Saldo Início Trimestre"_s,
                                                                       u"Valor Pago Trimestre"_s,
                                                                       u"Atualização Monetária"_s,
                                                                       u"Saldo Final Trimestre"_s},
                                                                      {1, 6, 9, 10});
    if (!camposConferem(values, *defs, linha, numero))
        return;
    TTributo_Saldo saldo;
    TTributo_SaldoModel &m = saldo.Model();
    m.SetValue(u"Id_Conta"_s, values.at(1).trimmed());
    m.SetValue(u"tipoImposto"_s, values.at(2));
    m.SetValue(u"nomeImposto"_s, values.at(3));
    m.SetValue(u"dataCompetencia"_s, in20Data(values.at(4)));
    m.SetValue(u"dataAdesaoRefis"_s, in20Data(values.at(5)));
    m.SetValue(u"qtdeParcelas"_s, in20Contagem(values.at(6)));
    m.SetValue(u"valorTotalFinanciado"_s, in20Valor(values.at(7)));
    m.SetValue(u"valorTotalPago"_s, in20Valor(values.at(8)));
    m.SetValue(u"qtdeParcelasDevidas"_s, in20Contagem(values.at(9)));
    m.SetValue(u"qtdeParcelasPagas"_s, in20Contagem(values.at(10)));
    m.SetValue(u"valorSaldoTrim"_s, in20Valor(values.at(11)));
    m.SetValue(u"valorPagoTrim"_s, in20Valor(values.at(12)));
    m.SetValue(u"valorAtualMone"_s, in20Valor(values.at(13)));
    m.SetValue(u"valorSaldoFinalTrim"_s, in20Valor(values.at(14)));
    // The decision rests on the alert count and not on IsValid's result, so that the length alert
    // added here counts as well and one error entry carries all the messages of the line. A name
    // of 100 characters passes, one of 101 is refused.
    TKVAlertList &alertas = saldo.BLL().GetAlertList();
    saldo.BLL().IsValid(m, true);
    // The table holds 100 characters of name: a longer one is refused rather than cut.
    if (m.AsString(u"nomeImposto"_s).size() > 100)
        alertas.AddError(KVEntityChecks::LengthText(u"Denominação"_s, 100));
    if (alertas.Count() > 0) {
        registrarErro(numero, alertas.ToStringMessage(), linha);
        return;
    }
    // The line number is kept with the model because the account check at the end of Importar
    // reports it after the line itself is gone.
    m_tbTributo_Saldo.push_back({m, numero});
}

void TImportaIN20::Salvar()
{
    // Operator and quarter are read again here, and these values are stored for accounts and
    // balances alike, even if the current quarter changed since Importar. m_hasError is not
    // consulted: the caller decides whether a file with refused lines is saved.
    const QString operadora = QuadroValor::OperadoraAtual();
    const QString trimestre = QuadroValor::TrimestreAtual();
    // The deletes and inserts share one transaction, committed only after the last balance. With
    // both lists empty, the quarter's rows are deleted and nothing takes their place.
    TKVTransaction tx;
    // Balances are deleted before the accounts they refer to, and inserted after them below.
    for (const QString &tabela : {u"tributo_saldo"_s, u"tributo_conta"_s})
        QuadroCelula::ExcluirTrimestre(tabela, operadora, trimestre, u"excluir a IN 20 do trimestre"_s);
    for (const TTributo_ContaModel &c : m_tbTributo_Conta) {
        TKVQueryPtr q = KVData::CreateQuery(
            u"insert into tributo_conta (Id_operadora, id_trimestre, Id_Conta, dtCompetencia, valorInicialTrim, "
            "valorPagoTrim, valorAtualMone, valorSaldoFinalTrim) values (:pid_operadora, :pid_trimestre, :pid_conta, "
            ":pdt, :pinicial, :ppago, :patual, :pfinal)"_s);
        TZQLib::AtribuiOperadoraTrimestre(*q, operadora, trimestre);
        q->SetParam(u"pid_conta"_s, c.AsString(u"Id_Conta"_s));
        q->SetParam(u"pdt"_s, c.AsDate(u"dtCompetencia"_s));
        q->SetParam(u"pinicial"_s, KVEntityAmount::ToParam(c.AsCurrency(u"valorInicialTrim"_s)));
        q->SetParam(u"ppago"_s, KVEntityAmount::ToParam(c.AsCurrency(u"valorPagoTrim"_s)));
        q->SetParam(u"patual"_s, KVEntityAmount::ToParam(c.AsCurrency(u"valorAtualMone"_s)));
        q->SetParam(u"pfinal"_s, KVEntityAmount::ToParam(c.AsCurrency(u"valorSaldoFinalTrim"_s)));
        q->ExecSQL(u"gravar a conta de tributo"_s);
    }
    // The sequence runs through the whole file and does not restart per account: two balances of
    // one account and one of another get 1, 2 and 3.
    int sequencia = 0;
    for (const TSaldoLido &s : m_tbTributo_Saldo) {
        // Works on a copy, since operator and quarter were not set by lerSaldo and the list itself
        // stays as it was read.
        TTributo_SaldoModel m = s.Model;
        m.SetValue(u"Id_operadora"_s, operadora);
        m.SetValue(u"Id_trimestre"_s, trimestre);
        TTributo_SaldoDAL::InserirComSequencia(m, ++sequencia, TributoSaldo::DataVazia());
    }
    tx.Commit();
}
