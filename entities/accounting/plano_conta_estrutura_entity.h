#pragma once
// The accounts of every chart of accounts: lookups, and the loader of a chart from
// its text (three ';' fields per line: account, description, sign).
#include "entities/accounting/plano_conta_estrutura_base_entity.h"

#include <QByteArray>
#include <QString>

class IObserver;

class TPlanoContaEstruturaDAL : public TPlanoContaEstruturaBaseDAL {
public:
    // The description of the account in the chart; descricao when there is none.
    QString GetDescricaoContaPadrao(const QString &conta, const QString &planoContaID, const QString &descricao);
    // In the chart in force in the quarter's year; "?" when there is none.
    QString GetDescricaoContaPadrao(const QString &conta, const QString &idTrimestre);
    // In the chart of the current quarter (application variable id_trimestre).
    QString GetDescricaoContaPadrao(const QString &conta);
    bool ContaExists(const QString &planoContaID, const QString &conta);
    void DeletarPlanoContaEstrutura(const QString &planoContaID);

    // Replaces the chart's accounts with those of the chart nomeRecurso: the Qt
    // resource ":/planos/<nomeRecurso>" when this build carries it, else the file
    // <nomeRecurso>.txt of the reference folder. Neither raises MensagemPlanoNaoInstalado.
    void CriarNovo(const QString &planoContaID,
                   const QString &nomeRecurso,
                   const QString &descricaoPlano,
                   IObserver *observer = nullptr);
    // The same from the chart's bytes: UTF-8 when they begin with the byte-order mark,
    // otherwise Windows-1252; a first line "CODIGO;DESCRICAO;SINAL DIOPS" is skipped.
    // Every line is checked first; a damaged line raises with its number and nothing
    // changes. Then the old accounts are deleted and the new ones inserted in one
    // transaction. origem names the chart in messages.
    void CriarNovo(const QString &planoContaID,
                   const QByteArray &conteudo,
                   const QString &origem,
                   const QString &descricaoPlano,
                   IObserver *observer = nullptr);

    // True when the chart has at least one account in this database.
    bool TemContas(const QString &planoContaID);
    // A chart without accounts is read from its file in the reference folder (or the
    // build's resource), so that a file put there is used when next needed. Empty when
    // the chart has its accounts now; otherwise the one warning to show: the chart is
    // not installed (MensagemPlanoNaoInstalado) or its file was refused, and why. Never
    // raises for a missing or damaged file. An empty planoContaID gives an empty text.
    QString InstalarSeVazio(const QString &planoContaID, IObserver *observer = nullptr);

    // "Criando Plano de Contas " + the description with its first "472" shown as "528".
    static QString TituloProgresso(const QString &descricaoPlano);
    // The file of the reference folder that holds the chart nomeRecurso ("PLANO_RN472.txt").
    static QString ArquivoPlano(const QString &nomeRecurso);
    // That the chart is not installed, naming its file, what the file is and the folder
    // looked in.
    static QString MensagemPlanoNaoInstalado(const QString &nomeRecurso, const QString &descricaoPlano);
    // What the chart's file is (the regulator's standard chart) and how it is written.
    static QString DescricaoArquivoPlano(const QString &nomeRecurso, const QString &descricaoPlano);
};
