/*
 * Copies an operator's registration rows between quarters by building each insert or update from
 * the columns the source query returns, so it keeps no full column list of its own. Copiar stores
 * the quarters in the object and walks Tabelas inside one transaction, with CopiarTabela doing the
 * work for each table. On the way the quarter column is replaced and the keys in ChavesRenovadas
 * are drawn anew from a sequence. OPERADORA is the one table whose destination rows are not
 * deleted first; its row is updated when present.
 */
#include "periods/creation/foltra_copia_cadastral.h"

#include "entities/model/zq_lib.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "periods/balance/balancete_entity.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_windows_application.h"
#include "framework/period/competencia.h"
#include "framework/system/kv_exception.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace copia_cadastral {

// The tables and columns the copy treats apart, as the source query names them.
const QString Operadora = u"OPERADORA"_s;
const QString AcionistaTotal = u"ACIONISTA_TOTAL"_s;
const QString Administrador = u"ADMINISTRADOR"_s;
const QString DTRegistro = u"DTREGISTRO"_s;
const QString IdOperadora = u"ID_OPERADORA"_s;
const QString IdTrimestre = u"ID_TRIMESTRE"_s;

// Shared by the selects, the delete and the update; the two arguments after the SQL fill its
// parameters, operator first, quarter second.
const QString doTrimestre = u" where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s;

// Gives p0, p1 and so on by column position. The names cannot clash with pid_operadora and
// pid_trimestre, which stand in the same update statement.
QString parametro(int i) { return u"p"_s + QString::number(i); }

} // namespace copia_cadastral

TFOLTRACopiaCadastral::TFOLTRACopiaCadastral()
{
    const TKVApplication *app = TKVApplication::GetInstance();
    // Without the variable the operator stays empty; the three-argument Copiar sets it in either
    // case.
    if (app->HasVar(KVAppVars::IdOperadora))
        m_operadoraID = app->GetVar(KVAppVars::IdOperadora).toString();
}

const QStringList &TFOLTRACopiaCadastral::Tabelas()
{
    static const QStringList tabelas = {
        u"Operadora"_s,
        u"Operadora_Municipio"_s,
        u"Operadora_Telefone"_s,
        u"Administrador"_s,
        u"Responsavel"_s,
        u"Representante"_s,
        u"Representante_Telefone"_s,
        u"Acionista_Total"_s,
        u"Acionista"_s,
        u"Controlada"_s,
        u"Dependencia"_s,
        u"Dependencia_Telefone"_s,
        u"Ativo_Imobiliario"_s,
        u"Ativo_Investimento"_s,
    };
    return tabelas;
}

const QStringList &TFOLTRACopiaCadastral::ChavesRenovadas()
{
    // A column listed here gets a fresh sequence value for each copied row; one not listed keeps
    // the source's value, ID_TRIMESTRE aside.
    static const QStringList chaves = {
        u"ADMINISTRADOR;AdministradorID"_s,
        u"OPERADORA_TELEFONE;OPERADORA_TELEFONEID"_s,
        u"REPRESENTANTE_TELEFONE;REPRESENTANTE_TELEFONEID"_s,
        u"DEPENDENCIA_TELEFONE;DEPENDENCIA_TELEFONEID"_s,
        u"ATIVO_INVESTIMENTO;ATIVO_INVESTIMENTOID"_s,
    };
    return chaves;
}

bool TFOLTRACopiaCadastral::ChaveRenovada(const QString &tabela, const QString &coluna) const
{
    // CopiarTabela passes both names in upper case, so case is ignored:
    // ADMINISTRADOR;ADMINISTRADORID matches the entry ADMINISTRADOR;AdministradorID.
    const QString par = QString(tabela + u';' + coluna).trimmed();
    for (const QString &chave : ChavesRenovadas())
        if (chave.trimmed().compare(par, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool TFOLTRACopiaCadastral::Copiar(const QString &OperadoraID,
                                   const QString &CompetenciaOrigem,
                                   const QString &CompetenciaDestino)
{
    m_operadoraID = OperadoraID;
    return Copiar(CompetenciaOrigem, CompetenciaDestino);
}

bool TFOLTRACopiaCadastral::Copiar(const QString &CompetenciaOrigem, const QString &CompetenciaDestino)
{
    m_competenciaOrigem = CompetenciaOrigem;
    m_competenciaDestino = CompetenciaDestino;
    SubjectInfo().Max = static_cast<int>(Tabelas().size()) - 1;
    try {
        TKVTransaction tx;
        for (int i = 0; i < Tabelas().size(); ++i) {
            // Observers are told before the table is copied, so Position is the index of the table
            // about to be worked on.
            SubjectInfo().Position = i;
            NotifyObservers();
            CopiarTabela(Tabelas().at(i));
        }
        tx.Commit();
    } catch (const std::exception &e) {
        throw EKVError(u"Erro tentar copiar os dados cadastrais.\r\n\r\n"_s + QString::fromUtf8(e.what()));
    }
    return true;
}

void TFOLTRACopiaCadastral::ExcluirDestino(const QString &tabela)
{
    TBalanceteDAL::Consulta(
        u"delete from "_s + tabela + copia_cadastral::doTrimestre, m_operadoraID, m_competenciaDestino)
        ->ExecSQL(u"excluir os dados de "_s + tabela + u" do trimestre de destino"_s);
}

void TFOLTRACopiaCadastral::CopiarTabela(const QString &tabelaInformada)
{
    using namespace copia_cadastral;
    const QString tabela = tabelaInformada.toUpper();
    // The name is joined into the SQL text, where a parameter cannot stand for a table, so only
    // listed names pass.
    if (!Tabelas().contains(tabela, Qt::CaseInsensitive))
        throw EKVError(u"A tabela "_s + tabela + u" não faz parte da cópia cadastral."_s);
    // The operator's row is kept because a blank source DTREGISTRO is skipped further down;
    // deleting the row would lose the date it has.
    if (tabela != Operadora)
        ExcluirDestino(tabela);
    const bool noLugar = tabela == Operadora || tabela == AcionistaTotal;

    auto origem = TBalanceteDAL::Consulta(
        u"select * from "_s + tabela + doTrimestre, m_operadoraID, m_competenciaOrigem);
    origem->Open(u"ler os dados de "_s + tabela + u" do trimestre de origem"_s);
    // The clearing above has already run, so a table with no source rows ends up empty in the
    // destination, except OPERADORA.
    if (origem->Eof())
        return;
    // Both sides are the same table: the source's columns name the destination's.
    const QStringList colunas = origem->FieldNames();
    const int colunaMandato = origem->FieldIndex(u"DATA_FINAL_MANDATO"_s);
    const QDate inicioDestino = TCompetenciaTrimestral::GetDataInicioTrimestre(m_competenciaDestino);

    for (; !origem->Eof(); origem->Next()) {
        if (tabela == Administrador && colunaMandato >= 0) {
            // A mandate that ended before the destination quarter begins is not carried.
            const QVariant fim = origem->FieldValue(colunaMandato);
            // For destination 202202, which begins on 2022-04-01, a mandate ending on 2022-03-31
            // is dropped and one ending on 2022-04-01 stays. A null or unreadable date stays too.
            const QDate data = fim.toDate();
            if (!fim.isNull() && data.isValid() && data < inicioDestino)
                continue;
        }
        bool atualizar = false;
        if (noLugar) {
            auto destino = TBalanceteDAL::Consulta(
                u"select count(*) from "_s + tabela + doTrimestre, m_operadoraID, m_competenciaDestino);
            destino->Open(u"procurar os dados de "_s + tabela + u" do trimestre de destino"_s);
            // ACIONISTA_TOTAL was cleared above, so its first source row finds 0 and is inserted;
            // a further one would update that row.
            atualizar = destino->FieldValue(0).toInt() > 0;
        }

        QStringList nomes, valores, atribuicoes;
        QList<std::pair<QString, QVariant>> parametros;
        for (int i = 0; i < colunas.size(); ++i) {
            const QString coluna = colunas.at(i).toUpper();
            QVariant valor = origem->FieldValue(i);
            if (coluna == IdTrimestre)
                valor = m_competenciaDestino;
            else if (ChaveRenovada(tabela, coluna))
                valor = TZQLib::GetSYSSequence(tabela, coluna);
            else if (tabela == Operadora && coluna == DTRegistro &&
                     (valor.isNull() || valor.toString().trimmed().isEmpty()))
                continue; // the destination keeps its own registration date
            if (atualizar) {
                // The where clause already fixes these two, so they are neither assigned nor
                // bound.
                if (coluna == IdOperadora || coluna == IdTrimestre)
                    continue;
                atribuicoes << coluna + u" = :"_s + parametro(i);
            } else {
                nomes << coluna;
                valores << u":"_s + parametro(i);
            }
            // Reached only by columns named in the statement, so a skipped column leaves a gap in
            // the numbering (p0, p2) but no unused parameter.
            parametros.append({parametro(i), valor});
        }
        TKVQueryPtr grava;
        if (atualizar) {
            grava = TBalanceteDAL::Consulta(u"update "_s + tabela + u" set "_s + atribuicoes.join(u", "_s) +
                                                doTrimestre,
                                            m_operadoraID,
                                            m_competenciaDestino);
        } else {
            grava = KVData::CreateQuery(u"insert into "_s + tabela + u" ("_s + nomes.join(u", "_s) + u") values ("_s +
                                        valores.join(u", "_s) + u")"_s);
        }
        for (const auto &[nome, valor] : parametros)
            grava->SetParam(nome, valor);
        grava->ExecSQL(u"gravar os dados de "_s + tabela + u" no trimestre de destino"_s);
    }
}
