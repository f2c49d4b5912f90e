/*
 * Loads, shows and edits the test rows of the current operator and quarter. Carregar fills
 * m_linhas, having the quarter's rows created first when there are none; Aparencia answers from
 * those rows in memory, while Gravar checks one typed cell, writes it straight to the table and
 * loads again. The three column lists steer all of this: which map a field is read into, which
 * cells take input and how the typed text is checked.
 */
#include "financial/pesl/tap_quadro.h"

#include "entities/quadros/quadro_valor.h"
#include "financial/pesl/tap.h"
#include "financial/valor_digitado.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"

using namespace Qt::StringLiterals;

QStringList TTapQuadro::ColunasTexto() { return {u"DESCRICAO"_s, u"TIPOAGREGACAOCONTRATO"_s, u"METODOINTERPOLACAO"_s}; }

QStringList TTapQuadro::ColunasSimNao() { return {u"AJUSTEBIOMETRICO"_s, u"UTILIZAFAIXAETARIA"_s}; }

QStringList TTapQuadro::ColunasValor()
{
    return {u"TAXACANCELAMENTO"_s,
            u"INFLACAOESTIMADA"_s,
            u"REAJUSTEESTIMADOINDIVIDUAL"_s,
            u"REAJUSTEESTIMADOCOLETIVO"_s,
            u"ESTIMATIVACONCCORENTE"_s};
}

void TTapQuadro::Carregar()
{
    // Taken once, so that the first read, the creation of the rows and the second read all concern
    // the same quarter.
    const QString operadora = QuadroValor::OperadoraAtual(), trimestre = QuadroValor::TrimestreAtual();
    const auto ler = [&] {
        TKVQueryPtr q = KVData::CreateQuery();
        q->SQL << u"Select * from TAP where id_operadora = :pID_operadora and id_trimestre = :pID_Trimestre"_s
               << u" order by sequencial"_s;
        TZQLib::AtribuiOperadoraTrimestre(*q, operadora, trimestre);
        std::vector<TTapLinha> linhas;
        for (q->Open(u"ler o TAP do trimestre"_s); !q->Eof(); q->Next()) {
            TTapLinha l;
            l.id = q->FieldByName(u"TAPID"_s).toLongLong();
            for (const QString &c : ColunasTexto() + ColunasSimNao())
                l.textos[c] = q->FieldByName(c).toString();
            for (const QString &c : ColunasValor())
                l.valores[c] = QuadroValor::FromField(q->FieldByName(c));
            linhas.push_back(std::move(l));
        }
        return linhas;
    };
    m_linhas = ler();
    if (m_linhas.empty()) {
        TTAP().CreateTrimestre(operadora, trimestre);
        m_linhas = ler();
    }
}

bool TTapQuadro::PodeEditar(const QString &coluna)
{
    const QString c = coluna.toUpper();
    return c != u"DESCRICAO"_s &&
           (ColunasTexto().contains(c) || ColunasSimNao().contains(c) || ColunasValor().contains(c));
}

TQuadroAparencia TTapQuadro::Aparencia(int linha, const QString &coluna) const
{
    TQuadroAparencia a;
    a.entrada = PodeEditar(coluna);
    const QString c = coluna.toUpper();
    // The maps are keyed by upper-case names, hence the lookup by c. A text or yes/no column has
    // no entry in valores, so value() gives a zero amount and the cell is not negative.
    a.negativo = linha >= 0 && linha < int(m_linhas.size()) && m_linhas[size_t(linha)].valores.value(c) < TKVCurrency();
    return a;
}

void TTapQuadro::Gravar(qint64 id, const QString &coluna, const QString &digitado)
{
    const QString c = coluna.toUpper();
    if (!PodeEditar(c))
        throw EKVError(u"A coluna \"%1\" do TAP não recebe entrada de dados."_s.arg(coluna));
    QVariant valor;
    const QString texto = digitado.trimmed();
    if (ColunasSimNao().contains(c)) {
        if (texto.compare(u"S"_s, Qt::CaseInsensitive) == 0 || texto.compare(u"Sim"_s, Qt::CaseInsensitive) == 0)
            valor = u"S"_s;
        else if (texto.compare(u"N"_s, Qt::CaseInsensitive) == 0 || texto.compare(u"Não"_s, Qt::CaseInsensitive) == 0)
            valor = u"N"_s;
        else
            throw EKVError(u"Informe Sim ou Não."_s);
    } else if (ColunasValor().contains(c)) {
        // Bound as decimal text with two places rather than as a double, which could not hold most
        // cents exactly.
        valor = ValorDigitado::Ler(texto).ToDecimalText(2);
    } else {
        // PodeEditar has already refused DESCRICAO, so the limit of 150 applies to
        // METODOINTERPOLACAO alone.
        const int limite = c == u"TIPOAGREGACAOCONTRATO"_s ? 3 : 150;
        if (texto.size() > limite)
            throw EKVError(u"O texto tem mais de %1 caracteres."_s.arg(limite));
        valor = texto;
    }
    TKVQueryPtr q = KVData::CreateQuery();
    // A column name cannot be a bound parameter; it is joined into the statement by way of
    // ColunaPermitida and the list of the table's known columns.
    q->SQL << u"update TAP set "_s +
                  QuadroValor::ColunaPermitida(c, ColunasTexto() + ColunasSimNao() + ColunasValor(), u"TAP"_s) +
                  u" = :pvalor where TAPID = :pTAPID"_s;
    q->SetParam(u"pvalor"_s, valor);
    q->SetParam(u"pTAPID"_s, id);
    q->ExecSQL(u"gravar o TAP do trimestre"_s);
    // Raised before Carregar, so m_linhas keeps the rows it had when nothing was written.
    if (q->RowsAffected() == 0)
        throw EKVError(u"A linha do TAP não existe mais neste trimestre; o valor não foi gravado."_s);
    Carregar();
}
