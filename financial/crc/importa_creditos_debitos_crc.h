#pragma once
// The import of parcel 1 of the credit-risk capital from a ';'-separated text file:
// the counterpart's registration and the nine amounts Campo2 to Campo10 per line.
// Every line is read and checked first; only when no line failed are the current
// quarter's rows replaced by the file's, in one transaction. A failing line, a
// cancel or a database error leaves the quarter's rows as they were.
#include "framework/files/zq_importa_csv_trimestre.h"
#include "framework/system/kv_system_currency.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

class TZQImportaErro;

// One line of the file as it will be stored.
class TCreditosDebitosCRCModel {
public:
    QString ID_OPERADORA;
    QString ID_TRIMESTRE;
    QString REGISTRO_ANS;
    QString NOME;
    // VL_CAMPO2 .. VL_CAMPO10, in that order.
    std::array<TKVCurrency, 9> VL_CAMPO;
};

class TImportaCreditosDebitosCRC : public TZQImportaCSVTrimestre {
public:
    TImportaCreditosDebitosCRC();
    ~TImportaCreditosDebitosCRC() override;

    // True when the quarter's rows were replaced by the file's lines; false when the
    // user cancelled or a line failed (the failures are in ImportaErro()). A file that
    // cannot be opened and a database error raise EKVError; nothing changes then.
    bool Executar(const QString &NomeArquivo);

    TZQImportaErro &ImportaErro() { return *m_zqImportaErro; }
    const std::vector<TCreditosDebitosCRCModel> &Linhas() const { return m_linhas; }

    // An amount as the file writes it: optional sign, digits, decimal comma, no
    // thousands mark ("1,5", "-10,00", "7"); an empty or blank field is 0. False for
    // any other text and for an amount the table cannot hold.
    static bool LerValor(const QString &Campo, TKVCurrency &Valor);
    // The registration of field 1, trimmed and never cut: a shorter number is
    // left-padded with zeros ("12345" gives "012345"); a longer one is refused.
    static QString NormalizarRegistro(const QString &Campo);

private:
    void lerLinha(const QStringList &valores, const QString &linha, int numero);
    QString nomeDaContraparte(const QString &registro) const;
    void gravar() const;

    std::unique_ptr<TZQImportaErro> m_zqImportaErro;
    std::vector<TCreditosDebitosCRCModel> m_linhas;
};
