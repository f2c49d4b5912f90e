#pragma once
// Working context of the PESL movement tests: the trial-balance context (template
// database, current operator and quarter, scripted door) with the movement rows, the
// validation settings and the registration dates the tests set up.
#include "entities/model/entity_amount.h"
#include "framework/data/kv_data_mem_table.h"
#include "tests/support/test_balancete.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <optional>

namespace diops::test::pesl {

inline const QString kLancamento = QStringLiteral("MovPESLLancamento");
inline const QString kIndenizavel = QStringLiteral("MovEventoIndenizavel");

// One movement row; a null value is written as NULL. The table is one of the two above.
inline void lancar(const QString &tabela,
                   const QString &operadora,
                   const QString &anoMes,
                   const QString &identificador,
                   const char *valor)
{
    auto q = KVData::CreateQuery(QStringLiteral("insert into ") + tabela + QStringLiteral(" (") + tabela +
                                 QStringLiteral("ID, ID_Operadora, AnoMes, Identificador, Valor) values ((select "
                                                "coalesce(max(") +
                                 tabela + QStringLiteral("ID), 0) + 1 from ") + tabela +
                                 QStringLiteral("), :o, :m, :i, :v)"));
    q->SetParam(QStringLiteral("o"), operadora);
    q->SetParam(QStringLiteral("m"), anoMes);
    q->SetParam(QStringLiteral("i"), identificador);
    q->SetParam(QStringLiteral("v"), balancete::valor(valor));
    q->ExecSQL(QStringLiteral("gravar a movimentação PESL"));
}

// The stored values of one month by identifier, as exact decimal texts ("" for NULL).
inline QMap<QString, QString> mes(const QString &tabela, const QString &operadora, const QString &anoMes)
{
    auto q = KVData::CreateQuery(QStringLiteral("select Identificador, Valor from ") + tabela +
                                 QStringLiteral(" where ID_Operadora = :o and AnoMes = :m"));
    q->SetParam(QStringLiteral("o"), operadora);
    q->SetParam(QStringLiteral("m"), anoMes);
    q->Open(QStringLiteral("ler a movimentação PESL do mês"));
    QMap<QString, QString> out;
    for (; !q->Eof(); q->Next())
        out.insert(q->FieldValue(0).toString(),
                   q->FieldValue(1).isNull() ? QString() : balancete::amount(q->FieldValue(1)).ToDecimalText());
    return out;
}

// The identifiers of the year's catalogue with code 0 or 29 to 79, by code.
inline QStringList identificadores(const QString &ano)
{
    auto q = KVData::CreateQuery(QStringLiteral("select Identificador from MovimentacaoDIOPS where Ano = :a and "
                                                "(codigo = 0 or (codigo > 28 and codigo < 80)) order by codigo"));
    q->SetParam(QStringLiteral("a"), ano);
    q->Open(QStringLiteral("ler os identificadores do ano"));
    QStringList out;
    for (; !q->Eof(); q->Next())
        out << q->FieldValue(0).toString();
    return out;
}

// The operator's validation settings row; a null text leaves the column empty.
inline void parametrizar(const QString &operadora,
                         const char *modalidade,
                         const char *cobertura,
                         const char *sus,
                         const char *outrasFormas,
                         const char *outrasRecCop)
{
    auto q = KVData::CreateQuery(QStringLiteral(
        "insert into MovPESLValidacao (MovPESLValidacaoID, OperadoraID, Modalidade, Cobertura, RessarcimentoSUS, "
        "OutrasFormasPagamento, OutrasRecCop) values ((select coalesce(max(MovPESLValidacaoID), 0) + 1 from "
        "MovPESLValidacao), :o, :m, :c, :s, :f, :r)"));
    q->SetParam(QStringLiteral("o"), operadora);
    q->SetParam(QStringLiteral("m"), balancete::valor(modalidade));
    q->SetParam(QStringLiteral("c"), balancete::valor(cobertura));
    q->SetParam(QStringLiteral("s"), balancete::valor(sus));
    q->SetParam(QStringLiteral("f"), balancete::valor(outrasFormas));
    q->SetParam(QStringLiteral("r"), balancete::valor(outrasRecCop));
    q->ExecSQL(QStringLiteral("gravar os parâmetros de validação da PESL"));
}

// The registration date of the operator's quarter (a null date clears it).
inline void registrar(const QString &operadora,
                      const QString &trimestre,
                      const QDate &data,
                      const QString &coluna = QStringLiteral("DTRegistro"))
{
    // The column is one of the two registration dates, never input.
    auto q = KVData::CreateQuery(QStringLiteral("update operadora set ") + coluna +
                                 QStringLiteral(" = :d where id_operadora = :o and id_trimestre = :t"));
    q->SetParam(QStringLiteral("d"), data.isValid() ? QVariant(data) : QVariant());
    q->SetParam(QStringLiteral("o"), operadora);
    q->SetParam(QStringLiteral("t"), trimestre);
    q->ExecSQL(QStringLiteral("gravar a data de registro da operadora"));
}

// One line of a movement grid's in-memory table.
struct LinhaDaGrade {
    int codigo;
    QString identificador, descricao;
};

inline QList<LinhaDaGrade> linhasDa(TKVMemTable &t)
{
    QList<LinhaDaGrade> out;
    for (t.First(); !t.Eof(); t.Next())
        out.append({t.FieldByName(QStringLiteral("Codigo")).toInt(),
                    t.FieldByName(QStringLiteral("Identificador")).toString(),
                    t.FieldByName(QStringLiteral("Descricao")).toString()});
    return out;
}

// Stands on the first line of the identifier; fails the test when there is none.
inline void irParaLinha(TKVMemTable &t, const QString &identificador)
{
    for (t.First(); !t.Eof(); t.Next())
        if (t.FieldByName(QStringLiteral("Identificador")).toString() == identificador)
            return;
    FAIL() << "no line " << identificador.toStdString();
}

// The month's value of the identifier's line; nullopt when it is empty.
inline std::optional<TKVCurrency> celula(TKVMemTable &t, const QString &identificador, int mes)
{
    irParaLinha(t, identificador);
    const QVariant v = t.FieldByName(QStringLiteral("valor%1").arg(mes));
    if (v.isNull())
        return std::nullopt;
    return KVEntityAmount::FromVariant(v);
}

} // namespace diops::test::pesl
