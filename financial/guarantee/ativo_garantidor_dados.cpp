/*
 * Reads, checks, stores and deletes the guarantee assets of the current operator and quarter,
 * handing each row around as a map keyed by lower-case column name. A row comes from the database
 * or from one of the functions for a new row, is copied into an entity model for its checks, and
 * is written from a fixed list of columns. Saving runs none of the checks, so the caller validates
 * first and decides by the alerts. Operator and quarter are taken from the application variables
 * at each call, so they must not change between reading a row and saving it.
 */
#include "financial/guarantee/ativo_garantidor_dados.h"

#include "entities/model/zq_lib.h"
#include "entities/quadros/ativo_imobiliario_entity.h"
#include "entities/quadros/ativo_investimento_entity.h"
#include "entities/reference/tb_tipo_bem_investimento_entity.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_windows_application.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_system_environment.h"
#include "framework/system/kv_system_strings.h"
#include "database/foltra_reference_lists.h"

using namespace Qt::StringLiterals;

namespace AtivoGarantidorDados {

namespace {

// The columns the dialogs write; fixed here, never taken from input.
const QStringList kColunasImobiliario = {u"id_rgi"_s,
                                         u"id_tipo_bem_imobiliario"_s,
                                         u"nome_cartorio"_s,
                                         u"area_imovel"_s,
                                         u"data_aquisicao"_s,
                                         u"data_venda"_s,
                                         u"data_avaliacao"_s,
                                         u"rede_propria"_s,
                                         u"preco_unitario"_s,
                                         u"valor_contabil"_s,
                                         u"endereco"_s,
                                         u"numero"_s,
                                         u"complemento_endereco"_s,
                                         u"bairro"_s,
                                         u"cep"_s,
                                         u"id_municipio"_s,
                                         u"tipo_ativo"_s,
                                         u"assistencial"_s};
// The save builds both the insert and the update from this list and binds a value for each name. A
// column that the row lacks is written as null, so a row to be updated has to carry its unchanged
// columns too.
const QStringList kColunasInvestimento = {u"codigo_ativo"_s,
                                          u"id_tipo_custodia"_s,
                                          u"data_emissao"_s,
                                          u"data_vencimento"_s,
                                          u"tipo"_s,
                                          u"id_tipo_bem_investimento"_s,
                                          u"quantidade"_s,
                                          u"preco_unitario"_s,
                                          u"valor_contabil"_s,
                                          u"tipo_ativo"_s,
                                          u"emissor"_s,
                                          u"vinculado"_s,
                                          u"cnpjemissor"_s};

QString operadoraAtual() { return TKVApplication::GetInstance()->GetVar(KVAppVars::IdOperadora).toString(); }
QString trimestreAtual() { return TKVApplication::GetInstance()->GetVar(KVAppVars::IdTrimestre).toString(); }

// The SQL passed in has to hold the operator and quarter parameters, which are bound here;
// finalidade is the description handed to Open.
QList<TAtivoRegistro> ler(const QString &sql, const QString &finalidade)
{
    TKVQueryPtr q = KVData::CreateQuery(sql);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->Open(finalidade);
    QList<TAtivoRegistro> linhas;
    for (; !q->Eof(); q->Next()) {
        TAtivoRegistro r;
        // Map keys are case-sensitive and the other functions look columns up in lower case,
        // whatever case the database reports.
        for (int i = 0; i < q->FieldCount(); ++i)
            r.insert(q->FieldName(i).toLower(), q->FieldValue(i));
        linhas << r;
    }
    return linhas;
}

// What a column binds: an empty text or a missing value is null.
QVariant parametro(const TAtivoRegistro &r, const QString &coluna)
{
    // A column missing from the row gives an invalid QVariant, which ends as null just like a
    // stored null. A zero is a value and stays one.
    const QVariant v = r.value(coluna);
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::QString && v.toString().isEmpty())
        return {};
    if (v.typeId() == QMetaType::QDate && !v.toDate().isValid())
        return {};
    return v;
}

// Copies the row's columns into the model's properties of the same names.
template <class TModel>
void preencherModelo(const TAtivoRegistro &r, TModel &m)
{
    // Cleared first, so that columns the row lacks or holds as null keep nothing from an earlier
    // use of the model.
    m.Clear();
    for (auto it = r.cbegin(); it != r.cend(); ++it)
        if (m.HasProperty(it.key()) && it.value().isValid() && !it.value().isNull())
            m.SetValue(it.key(), it.value());
    // Set after the copy, so the current operator and quarter replace those the row may carry.
    m.SetValue(u"id_operadora"_s, operadoraAtual());
    m.SetValue(u"id_trimestre"_s, trimestreAtual());
}

void copiarAlertas(const TKVAlertList &origem, TKVAlertList &destino) { destino.AddAlertList(&origem); }

void aparar(TAtivoRegistro &r, const QString &coluna)
{
    // A null or missing entry is left alone; trimming it would put an empty text in its place.
    if (r.contains(coluna) && !r.value(coluna).isNull())
        r.insert(coluna, KVString::Trim(r.value(coluna).toString()));
}

void tipoBemInexistente(const TAtivoRegistro &r, bool zeroConta, TKVAlertList &alertas)
{
    // A missing, null or non-numeric type reads as 0. With zeroConta false a 0 passes without an
    // alert; with true it goes on to the error and is reported as "Informado: 0".
    const int tipo = r.value(u"id_tipo_bem_investimento"_s).toInt();
    if (tipo == 0 && !zeroConta)
        return;
    // The list is searched before asking whether it is missing, so a known type costs no further
    // check.
    if (tipo != 0 && TTB_Tipo_Bem_InvestimentoDAL().TemTipo(tipo))
        return;
    // Without the list a whole number above 0 is kept, with the one warning.
    if (const QString aviso = AvisoListaTiposAusente(); tipo > 0 && !aviso.isEmpty()) {
        alertas.AddWarning(AvisoTipoBemSemLista(aviso, tipo));
        return;
    }
    // Reached by a type the installed list lacks, by a negative one even while the list is
    // missing, and by 0 when it counts.
    alertas.AddError(u"O código do Tipo do Bem informado não existe."_s + KVEnvironment::NewLine() + u"Informado: "_s +
                     QString::number(tipo));
}

// The type of asset of the row while the list is missing, kept in the list so that the
// row can be stored.
void guardarTipoSemLista(const TAtivoRegistro &r)
{
    // Does nothing for an empty type, for 0 or below, or once the list is installed.
    // SalvarInvestimento calls it inside its transaction, ahead of the row that uses the code.
    const QVariant tipo = parametro(r, u"id_tipo_bem_investimento"_s);
    if (tipo.isValid() && !tipo.isNull() && tipo.toInt() > 0 && !AvisoListaTiposAusente().isEmpty())
        FOLTRAReferenceLists::GuardarCodigoSemLista(u"TB_TIPO_BEM_INVESTIMENTO"_s, QString::number(tipo.toInt()));
}

// The investment's own rules, on its code and type without surrounding blanks.
void validarRegrasInvestimento(TAtivoRegistro &r, TAtivo_Investimento &ativo, TKVAlertList &alertas)
{
    // The trimming changes the caller's row and not just the model, so the text saved later is the
    // text that was checked.
    aparar(r, u"codigo_ativo"_s);
    aparar(r, u"tipo"_s);
    preencherModelo(r, ativo.Model());
    ativo.BLL().IsValid(ativo.Model(), false);
    copiarAlertas(ativo.BLL().GetAlertList(), alertas);
}

} // namespace

// Callers use the result both as a text and as a yes or no: empty means the list can be relied on,
// anything else that it is missing.
QString AvisoListaTiposAusente() { return FOLTRAReferenceLists::CarregarSeVazia(u"TB_TIPO_BEM_INVESTIMENTO"_s); }

QString AvisoTiposSemLista(const QString &aviso)
{
    return aviso + KVEnvironment::NewLine() +
           u"Enquanto isso, os tipos de bem são gravados sem descrição e sem conferência; eles são conferidos quando a "
           "lista for instalada."_s;
}

// The number is filled in before the texts are joined, so a percent sign within aviso is not taken
// for a placeholder.
QString AvisoTipoBemSemLista(const QString &aviso, int tipo)
{
    // What happened to the type first: an alert list shows the first line of a long text.
    return u"O código do Tipo do Bem %1 foi aceito sem descrição."_s.arg(tipo) + KVEnvironment::NewLine() +
           AvisoTiposSemLista(aviso);
}

QString DescricaoTipoBem(const QString &Codigo)
{
    const QString texto = Codigo.trimmed();
    if (texto.isEmpty())
        return QString();
    // Text that is no number is looked up as type 0.
    TTB_Tipo_Bem_InvestimentoDAL tipos;
    if (tipos.TemTipo(texto.toInt()))
        return tipos.GetDescricao(texto.toInt());
    // Asked only after the lookup has failed, to tell a code the installed list lacks from a list
    // that is not there.
    return AvisoListaTiposAusente().isEmpty() ? u"?"_s : u"(sem descrição: lista não instalada)"_s;
}

QList<TAtivoRegistro> Imobiliarios()
{
    return ler(u"select * from ativo_imobiliario where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre "
               "order by id_rgi"_s,
               u"ler os ativos imobiliários do trimestre"_s);
}

QList<TAtivoRegistro> Investimentos(bool PorCustodia)
{
    // With PorCustodia the custody is a second sort key: it orders the rows that share an asset
    // code.
    return ler(
        u"select * from ativo_investimento where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre "
        "order by codigo_ativo"_s +
            (PorCustodia ? u", id_tipo_custodia"_s : QString()),
        u"ler os ativos de investimento do trimestre"_s);
}

namespace {
// Written by the two key functions and read back by LerChave; sharing the constants keeps both
// sides in step.
const QString kChaveImobiliario = u"imobiliario:"_s;
const QString kChaveInvestimento = u"investimento:"_s;
} // namespace

QString ChaveImobiliario(const QString &Rgi) { return kChaveImobiliario + Rgi; }

QString ChaveInvestimento(qint64 AtivoInvestimentoID)
{
    return kChaveInvestimento + QString::number(AtivoInvestimentoID);
}

TChaveAtivo LerChave(const QString &Chave)
{
    // "investimento:42" gives Valor "42" with Imobiliario false. An unknown text also leaves
    // Imobiliario false, so a caller has to test Valor for empty before taking the key for an
    // investment. Only the prefix is cut off, so an RGI may itself contain a colon.
    TChaveAtivo chave;
    if (Chave.startsWith(kChaveImobiliario)) {
        chave.Imobiliario = true;
        chave.Valor = Chave.mid(kChaveImobiliario.size());
    } else if (Chave.startsWith(kChaveInvestimento)) {
        chave.Valor = Chave.mid(kChaveInvestimento.size());
    }
    return chave;
}

// Columns not named here are absent from the new row and are stored as null unless the dialog
// fills them in.
TAtivoRegistro NovoImobiliario() { return {{u"rede_propria"_s, u"N"_s}, {u"tipo_ativo"_s, u"Próprio"_s}}; }

TAtivoRegistro NovoInvestimento() { return {{u"tipo_ativo"_s, u"Próprio"_s}}; }

void ValidarImobiliario(const TAtivoRegistro &Registro, TKVAlertList &Alertas)
{
    // The row is const here: unlike the investment checks, this one trims nothing.
    TAtivo_Imobiliario ativo;
    preencherModelo(Registro, ativo.Model());
    ativo.BLL().GetAlertList().Clear();
    ativo.BLL().IsValid(ativo.Model(), false);
    copiarAlertas(ativo.BLL().GetAlertList(), Alertas);
}

void ValidarInvestimento2016(TAtivoRegistro &Registro, TKVAlertList &Alertas)
{
    TAtivo_Investimento ativo;
    validarRegrasInvestimento(Registro, ativo, Alertas);
    // Needs the model that validarRegrasInvestimento has just filled, with the code already
    // trimmed; asked earlier, it would compare an empty model.
    if (ativo.DAL().JaExiste(ativo.Model()))
        Alertas.AddError(u"Já existe um ativo garantidor cadastrado com o mesmo tipo de custódia e código do ativo "_s +
                         KVEnvironment::NewLine() + u"Custódia: "_s + Registro.value(u"id_tipo_custodia"_s).toString() +
                         u"     Código Ativo: "_s + Registro.value(u"codigo_ativo"_s).toString());
    // Runs whatever the checks before it found, so one pass collects the alerts of all of them.
    // The false lets type 0 through.
    tipoBemInexistente(Registro, false, Alertas);
}

void ValidarInvestimento(TAtivoRegistro &Registro, TKVAlertList &Alertas)
{
    TAtivo_Investimento ativo;
    validarRegrasInvestimento(Registro, ativo, Alertas);
    // The true makes a type of 0 or an empty one an error, which ValidarInvestimento2016 accepts.
    tipoBemInexistente(Registro, true, Alertas);
}

void SalvarImobiliario(TAtivoRegistro &Registro, const QString &RgiOriginal)
{
    QStringList atribuicoes, colunas, valores;
    // Names and placeholders are collected in the same order, which the insert relies on: id_rgi
    // gives "id_rgi = :p_id_rgi" for the update and ":p_id_rgi" for the insert.
    for (const QString &c : kColunasImobiliario) {
        atribuicoes << c + u" = :p_"_s + c;
        colunas << c;
        valores << u":p_"_s + c;
    }
    const bool novo = RgiOriginal.isEmpty();
    // The update looks for the RGI the row had when it was opened and sets the one it has now, so
    // the RGI itself can be changed in the dialog.
    TKVQueryPtr q = KVData::CreateQuery(
        novo
            ? QString(u"insert into ativo_imobiliario (id_operadora, id_trimestre, "_s + colunas.join(u", "_s) +
                      u") values (:pid_operadora, :pid_trimestre, "_s + valores.join(u", "_s) + u")"_s)
            : QString(
                  u"update ativo_imobiliario set "_s + atribuicoes.join(u", "_s) +
                  u" where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre and id_rgi = :prgi_original"_s));
    TZQLib::AtribuiOperadoraTrimestre(*q);
    for (const QString &c : kColunasImobiliario)
        q->SetParam(u"p_"_s + c, parametro(Registro, c));
    // This parameter stands only in the update text, so it is bound only for an update.
    if (!novo)
        q->SetParam(u"prgi_original"_s, RgiOriginal);
    q->ExecSQL(u"salvar o ativo imobiliário"_s);
}

void SalvarInvestimento(TAtivoRegistro &Registro)
{
    QStringList atribuicoes, colunas, valores;
    for (const QString &c : kColunasInvestimento) {
        atribuicoes << c + u" = :p_"_s + c;
        colunas << c;
        valores << u":p_"_s + c;
    }
    // The type kept while its list is missing and the row stand or fall together.
    TKVTransaction transacao;
    guardarTipoSemLista(Registro);
    // A missing or null key converts to 0, which marks a row not stored yet.
    const bool novo = Registro.value(u"ativo_investimentoid"_s).toLongLong() == 0;
    // The new key stays in a local variable until the commit; if the insert fails, the caller's
    // row still counts as new and can be saved again.
    const qint64 id = novo ? TZQLib::GetSYSSequence(u"Ativo_Investimento"_s)
                           : Registro.value(u"ativo_investimentoid"_s).toLongLong();
    // The update finds the row by its key alone and sets its operator and quarter to the current
    // ones. The same :pid serves as the inserted key and as the condition of the update.
    TKVQueryPtr q = KVData::CreateQuery(
        novo ? QString(u"insert into ativo_investimento (ativo_investimentoid, id_operadora, id_trimestre, "_s +
                       colunas.join(u", "_s) + u") values (:pid, :pid_operadora, :pid_trimestre, "_s +
                       valores.join(u", "_s) + u")"_s)
             : QString(
                   u"update ativo_investimento set id_operadora = :pid_operadora, id_trimestre = :pid_trimestre, "_s +
                   atribuicoes.join(u", "_s) + u" where ativo_investimentoid = :pid"_s));
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->SetParam(u"pid"_s, id);
    for (const QString &c : kColunasInvestimento)
        q->SetParam(u"p_"_s + c, parametro(Registro, c));
    q->ExecSQL(u"salvar o ativo de investimento"_s);
    transacao.Commit();
    // The row has its key only once it is stored.
    Registro.insert(u"ativo_investimentoid"_s, id);
    // Brings the caller's row in line with what was stored, since the SQL took these two from the
    // application and not from the row.
    Registro.insert(u"id_operadora"_s, operadoraAtual());
    Registro.insert(u"id_trimestre"_s, trimestreAtual());
}

void ExcluirImobiliario(const QString &Rgi)
{
    // The RGI is looked for within the operator and quarter, so the same property in another
    // quarter keeps its row.
    TKVQueryPtr q = KVData::CreateQuery(u"delete from ativo_imobiliario where id_operadora = :pid_operadora and "
                                        "id_trimestre = :pid_trimestre and id_rgi = :prgi"_s);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->SetParam(u"prgi"_s, Rgi);
    q->ExecSQL(u"excluir o ativo imobiliário"_s);
}

void ExcluirInvestimento(qint64 AtivoInvestimentoID)
{
    // Operator and quarter are tested along with the key: a key left over from another quarter
    // deletes nothing.
    TKVQueryPtr q = KVData::CreateQuery(u"delete from ativo_investimento where id_operadora = :pid_operadora and "
                                        "id_trimestre = :pid_trimestre and ativo_investimentoid = :pid"_s);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->SetParam(u"pid"_s, AtivoInvestimentoID);
    q->ExecSQL(u"excluir o ativo de investimento"_s);
}

QString PerguntaExcluirImobiliario(const TAtivoRegistro &Registro, bool ComEndereco)
{
    const QString nl = KVEnvironment::NewLine();
    QString texto = u"Deseja excluir o Ativo Imobiliario ?"_s + nl + nl + u"RGI: "_s +
                    Registro.value(u"id_rgi"_s).toString();
    if (ComEndereco)
        texto += nl + u"Endereço: "_s + Registro.value(u"endereco"_s).toString();
    return texto;
}

QString PerguntaExcluirInvestimento(const TAtivoRegistro &Registro)
{
    const QString nl = KVEnvironment::NewLine();
    return u"Deseja excluir o Ativo de Investimento ?"_s + nl + nl + u"Custódia: "_s +
           Registro.value(u"id_tipo_custodia"_s).toString() + nl + u"Código Ativo: "_s +
           Registro.value(u"codigo_ativo"_s).toString();
}

QString PerguntaExcluir(const TAtivoRegistro &Registro, bool Imobiliario, bool ComEndereco)
{
    return Imobiliario ? PerguntaExcluirImobiliario(Registro, ComEndereco) : PerguntaExcluirInvestimento(Registro);
}

void Excluir(const TAtivoRegistro &Registro, bool Imobiliario)
{
    // Takes the key from the row itself, so it needs the row as it was read, not one whose RGI has
    // been edited since.
    if (Imobiliario)
        ExcluirImobiliario(Registro.value(u"id_rgi"_s).toString());
    else
        ExcluirInvestimento(Registro.value(u"ativo_investimentoid"_s).toLongLong());
}

TKVCurrency Valor(const QVariant &V)
{
    TKVCurrency valor;
    if (V.isNull() || !V.isValid())
        return valor;
    const QString texto = V.toString();
    // The exact decimal form goes first because NUMERIC columns arrive as "1500.5"; the other form
    // is tried only when that fails. If both fail, a fresh zero is returned, not what a parser may
    // have left in valor.
    if (!TKVCurrency::TryParseDecimal(texto, valor) && !TKVCurrency::TryParse(texto, valor))
        return {};
    return valor;
}

TKVCurrency Soma(const QList<TAtivoRegistro> &Registros, const QString &Coluna)
{
    TKVCurrency total;
    // A row without the column, or with null in it, adds 0.
    for (const TAtivoRegistro &r : Registros)
        total += Valor(r.value(Coluna));
    return total;
}

TKVCurrency TotalValorContabilImobiliario()
{
    TKVQueryPtr q = KVData::CreateQuery(u"Select sum(valor_contabil) as Total from ativo_imobiliario where "
                                        "id_operadora = :pID_operadora and id_trimestre = :pID_trimestre"_s);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->Open(u"somar o valor contábil dos ativos imobiliários"_s);
    // Over no rows the database gives a single row with a null sum, which Valor turns into 0.
    return q->Eof() ? TKVCurrency() : Valor(q->FieldByName(u"Total"_s));
}

QString SimNao(const QVariant &V)
{
    const QString texto = V.toString();
    // The match is exact: a lower-case "s" comes back as it is, and a null as an empty text.
    if (texto == u"S"_s)
        return u"Sim"_s;
    if (texto == u"N"_s)
        return u"Não"_s;
    return texto;
}

QString Dinheiro(const QVariant &V)
{
    // Null is told from zero here: a null shows nothing, while a stored 0 is shown as an amount.
    if (V.isNull() || !V.isValid())
        return {};
    return Valor(V).ToString(2, true);
}

} // namespace AtivoGarantidorDados
