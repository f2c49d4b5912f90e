/*
 * Lists the operator and quarter pairs of the database, filters them in memory, makes one the
 * current selection or deletes it. The rows come from Carregar, Filtrar answers with positions in
 * that same list, and the chosen row goes to Selecionar or Excluir. The selection is kept twice,
 * in row 1 of opcao and in two application variables named after the key columns, and Selecionar
 * writes both.
 */
#include "shell/core/zq_sel_operadora_competencia.h"

#include "entities/registration/operadora_entity.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_windows_application.h"

#include <algorithm>

std::vector<TZQSelOperadoraCompetencia::TLinha> TZQSelOperadoraCompetencia::Carregar() const
{
    const TZQTBOperadoraInfo &info = m_zqtbOperadoraInfo;
    // Identifiers come from the product's own table description.
    auto qry = KVData::CreateQuery(
        QStringLiteral("select ") + info.m_campoOperadoraID + QStringLiteral(" as OperadoraID, ") + info.m_campoNome +
        QStringLiteral(" as Nome, ") + info.m_campoCompetenciaID + QStringLiteral(" as Trimestre, ") +
        info.m_campoCNPJ + QStringLiteral(" as cnpj from ") + info.FNomeTabela + QStringLiteral(" order by ") +
        info.m_campoOperadoraID + QStringLiteral(" asc, ") + info.m_campoCompetenciaID + QStringLiteral(" desc"));
    // The aliases in the query let the loop below read fixed names, whatever the product calls its
    // columns. Within an operator the quarters come in descending order.
    qry->Open(QStringLiteral("consultar as operadoras e trimestres"));
    std::vector<TLinha> lista;
    for (; !qry->Eof(); qry->Next())
        lista.push_back({qry->FieldByName(QStringLiteral("OperadoraID")).toString(),
                         qry->FieldByName(QStringLiteral("Nome")).toString(),
                         qry->FieldByName(QStringLiteral("Trimestre")).toString(),
                         qry->FieldByName(QStringLiteral("cnpj")).toString()});
    return lista;
}

// Returns indexes, not rows, so they hold only while the list is unchanged. An empty filter lets
// everything pass; otherwise the text must match exactly. For the rows (1,A), (1,B), (2,A),
// operator "1" without a quarter gives 0 and 1, and a limit of 1 leaves 0.
std::vector<int> TZQSelOperadoraCompetencia::Filtrar(const std::vector<TLinha> &lista,
                                                     const QString &operadora,
                                                     const QString &trimestre,
                                                     int limite)
{
    std::vector<int> passam;
    for (int i = 0; i < static_cast<int>(lista.size()); ++i) {
        const TLinha &l = lista[static_cast<size_t>(i)];
        if (!operadora.isEmpty() && l.OperadoraID != operadora)
            continue;
        if (!trimestre.isEmpty() && l.Trimestre != trimestre)
            continue;
        passam.push_back(i);
    }
    // Zero or less means no limit. Without the min, a limit above the number of matches would pad
    // the result with zeros, which would read as row 0.
    if (limite > 0)
        passam.resize(std::min(passam.size(), static_cast<size_t>(limite)));
    return passam;
}

void TZQSelOperadoraCompetencia::Selecionar(const TLinha &linha) const
{
    {
        // The block ends the transaction before the variables are set: if the writing raises, they
        // keep the former selection and still agree with the table.
        TKVTransaction tx;
        // Row 1 holds the selection; it is inserted when missing.
        auto conta = KVData::CreateQuery(
            QStringLiteral("select count(*) as totalregistros from opcao where OpcaoID = 1"));
        conta->Open(QStringLiteral("consultar as opções"));
        const bool existe = !conta->Eof() && conta->FieldByName(QStringLiteral("totalregistros")).toInt() > 0;
        conta->Close();
        QString sql = existe ? QStringLiteral(
                                   "update opcao set %OperadoraID% = :pOperadoraID, %Trimestre% = :pTrimestreID "
                                   "WHERE %OpcaoID% = 1")
                             : QStringLiteral("insert into opcao( %OperadoraID%,%Trimestre%, %OpcaoID%) "
                                              "values(:pOperadoraID,:pTrimestreID,1)");
        // Column names cannot be bound as parameters, so they are put into the text; the values go
        // through SetParam.
        sql.replace(QStringLiteral("%OperadoraID%"), m_zqtbOperadoraInfo.m_campoOperadoraID);
        sql.replace(QStringLiteral("%Trimestre%"), m_zqtbOperadoraInfo.m_campoCompetenciaID);
        sql.replace(QStringLiteral("%OpcaoID%"), QStringLiteral("OpcaoID"));
        auto qry = KVData::CreateQuery();
        qry->SQL = QStringList{sql};
        qry->SetParam(QStringLiteral("pOperadoraID"), linha.OperadoraID);
        qry->SetParam(QStringLiteral("pTrimestreID"), linha.Trimestre);
        qry->ExecSQL(QStringLiteral("gravar a operadora e o trimestre selecionados"));
        tx.Commit();
    }
    TKVApplication *app = TKVApplication::GetInstance();
    app->SetVar(m_zqtbOperadoraInfo.m_campoOperadoraID, linha.OperadoraID);
    app->SetVar(m_zqtbOperadoraInfo.m_campoCompetenciaID, linha.Trimestre);
}

bool TZQSelOperadoraCompetencia::Excluir(const TLinha &linha) const
{
    {
        TKVTransaction tx;
        // The row is identified by operator and quarter together, so the operator's other quarters
        // are not named here.
        TOperadoraDAL().Excluir(linha.OperadoraID, linha.Trimestre);
        tx.Commit();
    }
    const TKVApplication *app = TKVApplication::GetInstance();
    auto var = [app](const QString &name) { return app->HasVar(name) ? app->GetVar(name).toString() : QString(); };
    // True when the deleted row was the current selection. The variables are not cleared here, so
    // the caller then has to select another row.
    return var(m_zqtbOperadoraInfo.m_campoOperadoraID) == linha.OperadoraID &&
           var(m_zqtbOperadoraInfo.m_campoCompetenciaID) == linha.Trimestre;
}
