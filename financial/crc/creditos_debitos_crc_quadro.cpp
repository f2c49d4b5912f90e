/*
 * Serves two grids of amounts for the current operator and quarter, both kept as rows of Campo,
 * Descricao and Valor in m_campos. TCamposCRC holds the shared part: it moves the table's cursor
 * to a row, then reads or changes it. The credit and debit entry is edited in memory: Carregar,
 * GravarValor per cell, Validar, then Salvar, which inserts or updates one database row. The
 * investment funds grid has no such final step, as its GravarValor updates the database cell by
 * cell. The free functions list, find and delete the entries and format their registration and
 * name.
 */
#include "financial/crc/creditos_debitos_crc_quadro.h"

#include "entities/quadros/quadro_valor.h"
#include "entities/reference/tb_operadora_entity.h"
#include "financial/crc/creditos_debitos_crc_dao.h"
#include "financial/crc/creditos_debitos_crc_entity.h"
#include "financial/crc/fundos_investimentos_crc_dao.h"
#include "financial/valor_digitado.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_numeric.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_system_types.h"
#include "framework/validation/kv_valid.h"

#include <QHash>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// Salvar pairs this list by index with the entity's Valores(), so both must keep the same order.
// The names stay in upper case because Salvar looks them up in a hash with upper-case keys.
const QStringList &crcColunasCredito()
{
    static const QStringList colunas{u"VL_CAMPO2"_s,
                                     u"VL_CAMPO3"_s,
                                     u"VL_CAMPO4"_s,
                                     u"VL_CAMPO5"_s,
                                     u"VL_CAMPO6"_s,
                                     u"VL_CAMPO7"_s,
                                     u"VL_CAMPO8"_s,
                                     u"VL_CAMPO9"_s,
                                     u"VL_CAMPO10"_s};
    return colunas;
}

// The columns GravarValor of the funds may update; a further template field needs its column added
// here.
const QStringList &crcColunasFundos()
{
    static const QStringList colunas{u"VL_CAMPO1"_s, u"VL_CAMPO2"_s, u"VL_CAMPO3"_s, u"VL_CAMPO4"_s, u"VL_CAMPO5"_s};
    return colunas;
}

void crcIrPara(TKVMemTable &tabela, int linha)
{
    if (linha < 0 || linha >= tabela.RecordCount())
        throw EKVError(u"Linha inexistente: "_s + QString::number(linha + 1));
    tabela.First();
    for (int i = 0; i < linha; ++i)
        tabela.Next();
}

} // namespace

namespace CreditosDebitosCRCQuadro {

// The order by registration is also the order in which Localizar searches.
QList<TLinhaCreditosDebitosCRC> Carregar()
{
    TKVQueryPtr q = KVData::CreateQuery(u"SELECT CREDITOS_DEBITOS_CRC_ID, REGISTRO_ANS, NOME FROM CREDITOS_DEBITOS_CRC "
                                        u"WHERE ID_OPERADORA = :pid_operadora "
                                        "AND ID_TRIMESTRE = :pid_trimestre ORDER BY REGISTRO_ANS"_s);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->Open(u"ler os créditos e débitos CRC do trimestre"_s);
    QList<TLinhaCreditosDebitosCRC> linhas;
    for (; !q->Eof(); q->Next())
        linhas.append({q->FieldByName(u"CREDITOS_DEBITOS_CRC_ID"_s).toInt(),
                       q->FieldByName(u"REGISTRO_ANS"_s).toString(),
                       q->FieldByName(u"NOME"_s).toString()});
    return linhas;
}

// Deletes by key alone; an Id that no longer exists deletes nothing.
void Excluir(int Id)
{
    TKVQueryPtr q = KVData::CreateQuery(u"DELETE FROM CREDITOS_DEBITOS_CRC WHERE CREDITOS_DEBITOS_CRC_ID = :pID"_s);
    q->SetParam(u"pID"_s, Id);
    q->ExecSQL(u"excluir o lançamento de créditos e débitos CRC"_s);
}

QString PerguntaExcluir(const TLinhaCreditosDebitosCRC &Linha)
{
    return u"Confirma exclusão do lançamento ?\nRegistro ANS: "_s + Linha.RegistroANS + u"\nNome: "_s + Linha.Nome;
}

// Turns 1234 into 001234. Text that is no whole number, empty text and negative numbers all give
// 000000.
QString RegistroSeisDigitos(const QString &Texto)
{
    bool ok = false;
    const qlonglong valor = Texto.trimmed().toLongLong(&ok);
    return KVNumeric::StrZero(ok && valor >= 0 ? valor : 0, 6);
}

// The result is never blank: an operator whose name is empty or consists of blanks gives "?".
QString NomeDaOperadora(const QString &RegistroANS)
{
    TTB_OperadoraModel model;
    TTB_OperadoraDAL().LoadByOperadoraID(model, RegistroANS);
    const QString nome = model.AsString(u"nome"_s);
    return nome.trimmed().isEmpty() ? u"?"_s : nome;
}

QString RegistroComMascara(const QString &RegistroANS)
{
    return KVString::FormatMask(RegistroANS, TFormatMask::fmRegistroANS);
}

// Finds the first row whose name or registration starts with the text, ignoring case, and gives
// its index or -1.
int Localizar(const QList<TLinhaCreditosDebitosCRC> &Linhas, bool porNome, const QString &Texto)
{
    QString procurado = Texto.trimmed();
    // A registration may be typed with its mask: 12.345-6 is searched as 123456. Text without
    // digits becomes empty here and matches the first row that has a registration.
    if (!porNome)
        procurado.remove(QRegularExpression(u"[^0-9]"_s));
    for (int i = 0; i < Linhas.size(); ++i) {
        const QString alvo = porNome ? Linhas.at(i).Nome : Linhas.at(i).RegistroANS;
        if (alvo.startsWith(procurado, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

} // namespace CreditosDebitosCRCQuadro

void TCamposCRC::vaiPara(int linha) const { crcIrPara(m_campos, linha); }

QString TCamposCRC::Texto(int linha, const QString &campo) const
{
    vaiPara(linha);
    return m_campos.FieldByName(campo).toString();
}

// Leaves the cursor on the row, which Validar and Salvar use to read Campo of the same row right
// after.
TKVCurrency TCamposCRC::Valor(int linha) const
{
    vaiPara(linha);
    return QuadroValor::FromField(m_campos.FieldByName(u"Valor"_s));
}

bool TCamposCRC::PodeEditar(int, const QString &campo) const
{
    return campo.compare(u"Valor"_s, Qt::CaseInsensitive) == 0;
}

TQuadroAparencia TCamposCRC::Aparencia(int linha, const QString &campo) const
{
    TQuadroAparencia a;
    a.entrada = PodeEditar(linha, campo);
    // The amount is read for the input column alone, so the other columns are never marked
    // negative.
    a.negativo = a.entrada && Valor(linha) < TKVCurrency();
    return a;
}

// Changes the memory table only; writing to the database is up to the calling class.
void TCamposCRC::guardarValor(int linha, const TKVCurrency &valor)
{
    vaiPara(linha);
    m_campos.Edit();
    m_campos.SetFieldByName(u"Valor"_s, valor);
    m_campos.Post();
}

// Fills the grid from the template, one row per template field, and takes the amounts from the
// stored entry. A negative Id starts a new entry: no row is read, and registration, name and
// amounts start empty or 0.
void TCreditosDebitosCRCEdicao::Carregar(int Id)
{
    m_id = Id;
    RegistroANS.clear();
    Nome.clear();
    TKVQueryPtr row;
    if (Id >= 0) {
        row = KVData::CreateQuery(
            u"SELECT ID_OPERADORA, ID_TRIMESTRE, REGISTRO_ANS, NOME, VL_CAMPO2, VL_CAMPO3, VL_CAMPO4, "
            "VL_CAMPO5, VL_CAMPO6, VL_CAMPO7, VL_CAMPO8, VL_CAMPO9, VL_CAMPO10 FROM CREDITOS_DEBITOS_CRC "
            "WHERE CREDITOS_DEBITOS_CRC_ID = :pID"_s);
        row->SetParam(u"pID"_s, Id);
        row->Open(u"ler o lançamento de créditos e débitos CRC"_s);
        // The entry may have been deleted since the list was read.
        if (row->Eof())
            throw EKVError(u"O lançamento não existe mais; atualize a lista."_s);
        RegistroANS = row->FieldByName(u"REGISTRO_ANS"_s).toString();
        Nome = row->FieldByName(u"NOME"_s).toString();
    }
    m_campos.Clear();
    m_campos.AddField(u"Campo"_s, TKVDataType::String, 7);
    m_campos.AddField(u"Descricao"_s, TKVDataType::WideMemo);
    m_campos.AddField(u"Valor"_s, TKVDataType::Currency);
    m_campos.Open();
    TKVQueryPtr tpl = KVData::CreateQuery(u"SELECT * FROM CREDITOS_DEBITOS_CRC_TPL ORDER BY SEQUENCIA"_s,
                                          true,
                                          u"ler os campos dos créditos e débitos CRC"_s);
    for (; !tpl->Eof(); tpl->Next()) {
        const QString campo = tpl->FieldByName(u"CAMPO"_s).toString().trimmed();
        TKVCurrency valor;
        // Campo2 of the template maps to VL_CAMPO2, ignoring case. A template field outside the
        // nine columns is shown with 0, since the select above does not return a column for it.
        if (row && crcColunasCredito().contains(u"VL_"_s + campo, Qt::CaseInsensitive))
            valor = QuadroValor::FromField(row->FieldByName(u"VL_"_s + campo));
        m_campos.Append();
        m_campos.SetFieldByName(u"Campo"_s, campo);
        m_campos.SetFieldByName(u"Descricao"_s, tpl->FieldByName(u"DESCRICAO"_s).toString());
        m_campos.SetFieldByName(u"Valor"_s, valor);
        m_campos.Post();
    }
    m_campos.First();
}

// The text is parsed before the grid is touched; the amount reaches the database with Salvar.
void TCreditosDebitosCRCEdicao::GravarValor(int linha, const QString &Texto)
{
    guardarValor(linha, ValorDigitado::Ler(Texto));
}

// Checks in a fixed order and returns the first failure, with its message and the place to put the
// focus; an empty result means the entry can be saved. It changes no field of the entry, but it
// does move the grid's cursor.
TCreditosDebitosCRCEdicao::TResultado TCreditosDebitosCRCEdicao::Validar() const
{
    using namespace CreditosDebitosCRCQuadro;
    const QString registro = RegistroANS.trimmed();
    KVValid::ClearErrors();
    if (!KVValid::ValidRegistroANS(registro))
        return {u"Código de Registro ANS inválido: "_s + RegistroComMascara(registro), TFoco::Registro};
    if (Nome.trimmed().isEmpty())
        return {u"O nome da Operadora não foi preenchido."_s, TFoco::Nome};
    if (registro == QuadroValor::OperadoraAtual())
        return {u"Não é possível fazer lançamentos para a própria operadora ("_s + RegistroComMascara(registro),
                TFoco::Grade};
    // Checked for new entries only, because a stored entry would find its own row.
    if (Novo() &&
        TCreditosDebitosCRCDAO().Exists(QuadroValor::OperadoraAtual(), QuadroValor::TrimestreAtual(), registro))
        return {u"Já existe um apontamento para esta operadora: "_s + RegistroComMascara(registro), TFoco::Registro};
    bool algum = false, negativoProibido = false;
    for (int i = 0; i < m_campos.RecordCount(); ++i) {
        const TKVCurrency v = Valor(i);
        // Each amount is tested by itself, not their sum, so 5 and -5 count as filled in.
        algum = algum || !v.IsZero();
        const QString campo = m_campos.FieldByName(u"Campo"_s).toString();
        // Campo5 and Campo7 may be negative: -10 in Campo5 passes, while -10 in Campo6 is refused.
        if (v < TKVCurrency() && campo.compare(u"Campo5"_s, Qt::CaseInsensitive) != 0 &&
            campo.compare(u"Campo7"_s, Qt::CaseInsensitive) != 0)
            negativoProibido = true;
    }
    if (!algum)
        return {u"Você deve preencher ao menos um valor de campo"_s, TFoco::Grade};
    if (negativoProibido)
        return {u"Somente os Campo5 e Campo7 podem ter valor negativo."_s, TFoco::Grade};
    return {};
}

// Does not call Validar, so the caller must do that first. Both ways of saving take their amounts
// from the same hash, built from the grid.
void TCreditosDebitosCRCEdicao::Salvar()
{
    QHash<QString, TKVCurrency> valores;
    for (int i = 0; i < m_campos.RecordCount(); ++i) {
        const TKVCurrency v = Valor(i);
        // The keys are put in upper case to match crcColunasCredito, whatever case the template
        // uses: Campo2 becomes VL_CAMPO2.
        valores.insert((u"VL_"_s + m_campos.FieldByName(u"Campo"_s).toString()).toUpper(), v);
    }
    if (Novo()) {
        TCreditosDebitosCRCEntity e;
        e.ID_OPERADORA = QuadroValor::OperadoraAtual();
        e.ID_TRIMESTRE = QuadroValor::TrimestreAtual();
        e.REGISTRO_ANS = RegistroANS.trimmed();
        // The name is cut to 60 characters, here and in the update below.
        e.NOME = Nome.trimmed().left(60);
        const auto destino = e.Valores();
        // A column without a grid row has no entry in the hash and is saved as 0.
        for (int i = 0; i < crcColunasCredito().size(); ++i)
            *destino[i] = valores.value(crcColunasCredito().at(i));
        TCreditosDebitosCRCDAO().Save(e);
        return;
    }
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL << u"UPDATE CREDITOS_DEBITOS_CRC SET REGISTRO_ANS = :pREGISTRO_ANS, NOME = :pNOME"_s;
    // Adds one assignment per column, with the parameter named after it, as in VL_CAMPO2 =
    // :pVL_CAMPO2; the loop that sets the parameters uses the same list.
    for (const QString &coluna : crcColunasCredito())
        q->SQL << u", "_s + coluna + u" = :p"_s + coluna;
    q->SQL << u" WHERE CREDITOS_DEBITOS_CRC_ID = :pID"_s;
    q->SetParam(u"pREGISTRO_ANS"_s, RegistroANS.trimmed());
    q->SetParam(u"pNOME"_s, Nome.trimmed().left(60));
    for (const QString &coluna : crcColunasCredito())
        q->SetParam(u"p"_s + coluna, valores.value(coluna).ToDecimalText(2));
    q->SetParam(u"pID"_s, m_id);
    q->ExecSQL(u"gravar os créditos e débitos CRC da operadora "_s + RegistroANS);
}

// Makes sure the quarter has its row before the grid is built. GravarValor issues an update only,
// and without a row it would change nothing.
void TFundosInvestimentosCRCQuadro::Carregar()
{
    const QString operadora = QuadroValor::OperadoraAtual(), trimestre = QuadroValor::TrimestreAtual();
    TKVQueryPtr q = KVData::CreateQuery(
        u"SELECT * FROM FUNDOS_INVESTIMENTOS_CRC WHERE ID_OPERADORA = :PId_operadora and "
        "ID_TRIMESTRE = :PId_Trimestre"_s);
    TZQLib::AtribuiOperadoraTrimestre(*q, operadora, trimestre);
    q->Open(u"ler os fundos de investimentos CRC do trimestre"_s);
    if (q->Eof()) {
        TKVQueryPtr ins = KVData::CreateQuery(
            u"INSERT INTO FUNDOS_INVESTIMENTOS_CRC(ID_OPERADORA, ID_TRIMESTRE) VALUES(:PId_operadora,:pid_Trimestre)"_s);
        TZQLib::AtribuiOperadoraTrimestre(*ins, operadora, trimestre);
        ins->ExecSQL(u"criar os fundos de investimentos CRC do trimestre"_s);
    }
    TFundosInvestimentosCRCDAO().CreateTempTable(m_campos);
}

// Stores one cell at once. The text is parsed first, then the cursor moves to the row, because the
// column name is taken from Campo of the current record.
void TFundosInvestimentosCRCQuadro::GravarValor(int linha, const QString &Texto)
{
    const TKVCurrency valor = ValorDigitado::Ler(Texto);
    vaiPara(linha);
    // The column name becomes part of the SQL text and cannot be a parameter, so it is checked
    // against the list of columns first.
    const QString coluna = QuadroValor::ColunaPermitida(
        u"VL_"_s + m_campos.FieldByName(u"Campo"_s).toString(), crcColunasFundos(), u"FUNDOS_INVESTIMENTOS_CRC"_s);
    TKVQueryPtr q = KVData::CreateQuery(
        u"UPDATE FUNDOS_INVESTIMENTOS_CRC SET "_s + coluna +
        u" = :pValor WHERE ID_OPERADORA = :PId_operadora and ID_TRIMESTRE = :PId_Trimestre"_s);
    q->SetParam(u"pValor"_s, valor.ToDecimalText(2));
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->ExecSQL(u"gravar os fundos de investimentos CRC do trimestre"_s);
    // The grid changes after the update has succeeded; if that raises, it keeps showing the old
    // amount.
    guardarValor(linha, valor);
}
