#pragma once
// The import of the quarter's co-responsibility rows from a text file ("code;balance;type"
// per line): every line is checked and its counterpart looked up into the review rows;
// only when no line is in error are the quarter's rows (all, or those of the chosen type)
// replaced by the file's, in one transaction.
#include "framework/system/kv_system_currency.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Which rows of the quarter the file replaces.
enum class TConteudoCorresponsabilidade { Todos, Assumida, Transferida };

struct TImportarCorresponsabilidadeOpcoes {
    TConteudoCorresponsabilidade Conteudo = TConteudoCorresponsabilidade::Todos;
    // The first line is a header and is skipped.
    bool Cabecalho = false;
    // A second line for the same counterpart and type adds to the first one.
    bool SomarAutomatico = true;
};

// One row of the review: an accepted line (Status 0) or a line in error (Status 1).
struct TLinhaImportacaoCorresp {
    int Status = 0;
    int Linha = 0;
    QString Id_operadora;
    QString cnpj;
    QString Nome;
    TKVCurrency Saldo;
    QString Tipo;
    QStringList Erro;
    QString Linha_Arquivo;
};

class TImportarCorresponsabilidade {
public:
    using TProgresso = std::function<void(int posicao, int total)>;

    explicit TImportarCorresponsabilidade(const TImportarCorresponsabilidadeOpcoes &Opcoes = {});

    // The import's own reading of a balance: the last '.' or ',' is the decimal mark,
    // at most two decimals are kept (cut, not rounded); a text that is still not a
    // number gives 0. "1.234,56", "1,234.56" and "1234.56" give 1234,56; "12,345"
    // gives 12,34; "1.234" gives 1,23.
    static TKVCurrency NormalizarSaldo(const QString &Texto);

    // The message of a file name the import cannot start from, empty when the file exists.
    static QString VerificarArquivo(const QString &NomeArquivo);
    // Every line of a text file (UTF-8, else Latin-1); raises EKVError with the user's
    // message when the file cannot be read.
    static QStringList LerArquivo(const QString &NomeArquivo);

    // Checks every line into the review rows (replacing earlier ones); the counterparts
    // are read from TB_Operadora.
    void Ler(const QStringList &LinhasArquivo, const TProgresso &Progresso = {});

    const QList<TLinhaImportacaoCorresp> &Linhas() const { return m_linhas; }
    bool TemErros() const { return m_temErros; }

    // Replaces the current operator's quarter rows (of the chosen type) by the review
    // rows in one transaction: on any database error nothing changes and the error
    // reaches the caller. Raises EKVError while any line is in error.
    void Concluir(const TProgresso &Progresso = {}) const;

private:
    void lerLinha(int Indice, const QString &Texto);
    TLinhaImportacaoCorresp *duplicada(const QString &Codigo, const QString &Tipo);
    bool tipoEscolhido(const QString &Tipo) const;

    TImportarCorresponsabilidadeOpcoes m_opcoes;
    QList<TLinhaImportacaoCorresp> m_linhas;
    bool m_temErros = false;
};
