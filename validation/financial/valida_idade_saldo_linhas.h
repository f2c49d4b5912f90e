#pragma once
// The comparisons of the ageing cross-check as data: which cell of the ageing quadro
// (row dias, column, side) must equal which accounts of the trial balance, grouped in
// period blocks, with the message of each. The column is always one of the fixed list
// below, never text from outside.
#include <QString>
#include <QStringList>
#include <span>
#include <vector>

// The columns of the ageing tables that a comparison names.
enum class TColunaIdadeSaldo {
    plano_individual,
    plano_coletivo_pre,
    plano_coletivo_pos,
    taxa_adm,
    creditos_de_operadoras,
    outros_creditos,
    evento_liquidar,
    debito_com_operadora,
    comercializacao_s_operacoes,
    outros_debitos,
    individual_pre,
    individual_pos,
    coletivo_pre,
    coletivo_pos,
    convenio_receber,
    participacao_beneficiario,
    credito_operadoras,
    outros_creditos_nao_planos,
    prestador_servico,
    outros_debitos_pagar,
    deposito_beneficiario,
    debito_aquisicao_carteira,
    credito_operadoras_pre,
    credito_operadoras_pos,
    eventossus,
    titulosencargos,
};
inline constexpr const char *kNomesColunaIdadeSaldo[] = {"plano_individual",
                                                         "plano_coletivo_pre",
                                                         "plano_coletivo_pos",
                                                         "taxa_adm",
                                                         "creditos_de_operadoras",
                                                         "outros_creditos",
                                                         "evento_liquidar",
                                                         "debito_com_operadora",
                                                         "comercializacao_s_operacoes",
                                                         "outros_debitos",
                                                         "individual_pre",
                                                         "individual_pos",
                                                         "coletivo_pre",
                                                         "coletivo_pos",
                                                         "convenio_receber",
                                                         "participacao_beneficiario",
                                                         "credito_operadoras",
                                                         "outros_creditos_nao_planos",
                                                         "prestador_servico",
                                                         "outros_debitos_pagar",
                                                         "deposito_beneficiario",
                                                         "debito_aquisicao_carteira",
                                                         "credito_operadoras_pre",
                                                         "credito_operadoras_pos",
                                                         "eventossus",
                                                         "titulosencargos"};
inline constexpr bool kColunaPassivo[] = {false, false, false, false, false, false, true,  true,  true,
                                          true,  false, false, false, false, false, false, false, false,
                                          true,  true,  true,  true,  false, false, true,  true};

struct TLinhaIdadeSaldo {
    int Bloco;
    int Dias;
    TColunaIdadeSaldo Coluna;
    // A signed comparison: a code written "-123411091" is subtracted.
    bool Assinada;
    // Inner switch of a block: the row runs from this quarter on / before this quarter.
    const char *Desde;
    const char *Antes;
    // The codes separated by commas; a first code written "1234-" is the minuend.
    const char *Contas;
    const char *Mensagem;

    QString NomeColuna() const { return QString::fromLatin1(kNomesColunaIdadeSaldo[static_cast<int>(Coluna)]); }
    // "Ativo" or "Passivo": the liability columns live in the payables table.
    QString Lado() const;
    QStringList ListaContas() const;
    QString TextoMensagem() const { return QString::fromUtf8(Mensagem); }
};

// Every row, block by block, in the order of comparison.
std::span<const TLinhaIdadeSaldo> LinhasIdadeSaldo();

// The block of a quarter (1 to 7), or 0 when no block runs; blocks 1 to 4 do not run
// for a trial balance kept at four digits.
int BlocoIdadeSaldo(const QString &trimestre, bool quatroDigitos);

// The rows a run of that quarter compares, in order.
std::vector<const TLinhaIdadeSaldo *> LinhasIdadeSaldoDoTrimestre(const QString &trimestre, bool quatroDigitos);
