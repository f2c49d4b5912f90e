/*
 * Holds the fixed template of the coverage lines and writes it into a quarter as new rows with
 * zero amounts. Linhas is the single source of codes and descriptions, and CreateTrimestre inserts
 * one row per entry. Since CreateTrimestre does not look for existing rows, ExisteTrimestre lets a
 * caller ask first.
 */
#include "financial/premiums/cp_periodo_cobertura.h"

#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"

using namespace Qt::StringLiterals;

const std::vector<std::pair<QString, QString>> &TCPPeriodoCobertura::Linhas()
{
    static const std::vector<std::pair<QString, QString>> linhas = [] {
        std::vector<std::pair<QString, QString>> l{{u"084"_s, u"À iniciar"_s}};
        // The code is 84 plus the day, padded to three digits: day 1 gives "085", day 16 "100" and
        // day 31 "115". The padding makes text order equal to the order of the days.
        for (int dia = 1; dia <= 31; ++dia)
            l.emplace_back(u"%1"_s.arg(84 + dia, 3, 10, QLatin1Char('0')), u"Iniciado no dia %1 (*)"_s.arg(dia));
        l.emplace_back(u"116"_s, u"Iniciado em meses anteriores (**)"_s);
        return l;
    }();
    return linhas;
}

void TCPPeriodoCobertura::CreateTrimestre(const QString &ID_Operadora, const QString &ID_Trimestre)
{
    TKVTransaction tx;
    // The next key is asked for once and then counted up in the loop, inside the same transaction
    // as the inserts.
    qint64 id = KVData::GetNextId(u"CPPeriodoCobertura"_s, u"CPPeriodoCoberturaID"_s);
    TKVQueryPtr ins = KVData::CreateQuery(
        u"insert into CPPeriodoCobertura (CPPeriodoCoberturaID, ID_Operadora, ID_Trimestre, Identificador, Descricao, "
        "MValorEmitido, MValorRecebido, MValorVencido, MValorVencer, "
        "FValorEmitido, FValorRecebido, FValorVencido, FValorVencer) "
        "values (:pID, :pID_Operadora, :pID_Trimestre, :pIdentificador, :pDescricao, 0, 0, 0, 0, 0, 0, 0, 0)"_s);
    for (const auto &[identificador, descricao] : Linhas()) {
        ins->SetParam(u"pID"_s, id++);
        TZQLib::AtribuiOperadoraTrimestre(*ins, ID_Operadora, ID_Trimestre);
        ins->SetParam(u"pIdentificador"_s, identificador);
        ins->SetParam(u"pDescricao"_s, descricao);
        ins->ExecSQL(u"criar as contraprestações por período de cobertura do trimestre"_s);
    }
    tx.Commit();
}

bool TCPPeriodoCobertura::ExisteTrimestre(const QString &ID_Operadora, const QString &ID_Trimestre)
{
    TKVQueryPtr q = KVData::CreateQuery(u"select count(*) from CPPeriodoCobertura "
                                        "where id_operadora = :pID_operadora and id_trimestre = :pID_Trimestre"_s);
    TZQLib::AtribuiOperadoraTrimestre(*q, ID_Operadora, ID_Trimestre);
    q->Open(u"procurar as contraprestações por período de cobertura do trimestre"_s);
    // A count returns one row even when nothing matches, so the field can be read without testing
    // Eof.
    return q->FieldValue(0).toInt() > 0;
}
