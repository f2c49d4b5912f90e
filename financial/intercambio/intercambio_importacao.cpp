/*
 * Turns the text of an import file into a list of checked lines, then writes that list over the
 * quarter's rows. Ler splits the text and hands each line to lerLinha, which drops it, adds its
 * balance to an earlier line, or appends it to m_linhas with Status 0 or 1. Gravar works from that
 * same list and refuses to start while a line has Status 1. Conteudo filters the lines in the
 * first phase and limits the delete in the second, so it must not change between Ler and Gravar.
 */
#include "financial/intercambio/intercambio_importacao.h"

#include "entities/model/zq_lib.h"
#include "entities/quadros/quadro_valor.h"
#include "entities/reference/tb_operadora_entity.h"
#include "financial/arquivo_importado.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_text_codec.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"

using namespace Qt::StringLiterals;

TKVCurrency TIntercambioImportacao::Valor_Decimal(const QString &texto) { return KVString::ToCurrency(texto); }

QString TIntercambioImportacao::Decodificar(const QByteArray &bytes) { return KVTextCodec::Decode(bytes); }

int TIntercambioImportacao::QtdErros() const
{
    int n = 0;
    for (const TIntercambioLinhaImportada &l : m_linhas)
        n += l.Status == 1;
    return n;
}

void TIntercambioImportacao::Ler(const QString &texto)
{
    m_linhas.clear();
    m_trimestre = QuadroValor::TrimestreAtual();
    QStringList linhas = texto.split(u'\n');
    // A text that ends in a line break splits into one extra empty piece: "a\nb\n" gives three,
    // and dropping the last keeps the progress count at 2.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    for (int i = 0; i < linhas.size(); ++i) {
        if (Progresso)
            Progresso(i, int(linhas.size()));
        if (i == 0 && PrimeiraLinhaCabecalho)
            continue;
        QString linha = linhas.at(i);
        if (linha.endsWith(u'\r'))
            linha.chop(1);
        lerLinha(i + 1, linha);
    }
}

void TIntercambioImportacao::lerLinha(int numero, QString linha)
{
    // The error list shows the line as it stands in the file.
    const QString original = linha;
    while (linha.contains(u";;"_s))
        linha.replace(u";;"_s, u""_s);
    if (KVString::Empty(linha))
        return;
    linha.remove(u'"');
    const QStringList campos = linha.split(u';');
    const auto campo = [&](int n) { return n <= campos.size() ? campos.at(n - 1) : QString(); };

    // A line whose first field yields no code is dropped without an error, so it does not block
    // Gravar.
    const QString codigo = KVString::RetornaNumerico(KVString::Trim(campo(1)));
    if (codigo.isEmpty())
        return;
    const QString tipo = KVString::ToUpper(KVString::Trim(campo(3)));
    // The file's flag reaches the list only on a line refused for its code or direction; a
    // registered institution takes Operadora_ANS from its record.
    QString flag = KVString::ToUpper(KVString::Trim(campo(4)));
    if (flag.isEmpty())
        flag = u"N"_s;

    TIntercambioLinhaImportada r;
    r.Linha = numero;
    r.Linha_Arquivo = original;
    r.Tipo = tipo;
    const bool codigoValido = codigo.size() == 6 || codigo.size() == 14;
    if (!codigoValido)
        r.Erro << u"Código da Operadora tem que ter 6 (se código) ou 14 (se CNPJ) digitos: "_s + codigo;
    if (tipo != u"AR"_s && tipo != u"AP"_s)
        r.Erro << u"O tipo do Intercâmbio deve ser AR (A Receber) ou AP (A Pagar)"_s;
    // Malformed lines are listed before the Conteudo filter, so they count as errors whichever
    // direction was chosen. Their code fields stay empty and the duplicate search below cannot
    // match them.
    if (!r.Erro.isEmpty()) {
        r.Status = 1;
        r.operadora_ans = flag;
        m_linhas.push_back(r);
        return;
    }
    if ((Conteudo == TIntercambioConteudo::SomenteAReceber && tipo == u"AP"_s) ||
        (Conteudo == TIntercambioConteudo::SomenteAPagar && tipo == u"AR"_s))
        return;

    const bool porRegistro = codigo.size() == 6;
    // The length of the code picks the field compared. A registered line carries both codes from
    // its record, so a CNPJ can match an earlier line given by registration. The same code with
    // the other direction is no duplicate.
    for (TIntercambioLinhaImportada &anterior : m_linhas) {
        if ((porRegistro ? anterior.Id_operadora : anterior.cnpj) != codigo || anterior.Tipo != tipo)
            continue;
        // Balances of 100,00 and 50,00 for one code and direction leave a single entry of 150,00
        // under the first line's number.
        if (SomarAutomatico) {
            anterior.Saldo += Valor_Decimal(campo(2));
            return;
        }
        r.Erro << u"Código em duplicidade, já consta na linha \""_s + QString::number(anterior.Linha) +
                      u"\", corrija ou habilite a opção de somar automático."_s;
        break;
    }

    TTB_Operadora registro;
    if (porRegistro)
        registro.DAL().LoadByOperadoraID(registro.Model(), codigo);
    else
        registro.DAL().LoadByCNPJ(registro.Model(), codigo);
    const QString idRegistro = registro.Model().AsString(u"Id_operadora"_s);
    const QString cnpjRegistro = registro.Model().AsString(u"cpf_cnpj"_s);
    if (!KVString::Empty(cnpjRegistro) || !KVString::Empty(idRegistro)) {
        // Quarters compare as text, year first: "201004" is below "201101", so an institution
        // without a registration is refused there.
        if (m_trimestre < u"201101"_s && KVString::Empty(idRegistro))
            r.Erro << u"Só é possível fazer Intercâmbio com não Operadoras a partir do trimestre 2011/01."_s;
        r.Id_operadora = idRegistro;
        r.cnpj = cnpjRegistro;
        r.Nome = registro.Model().AsString(u"Nome"_s);
        r.operadora_ans = registro.Model().AsString(u"Operadora_ANS"_s);
    } else {
        r.Erro << u"Instituição não está cadastrada para Intercâmbio."_s;
    }
    r.Saldo = Valor_Decimal(campo(2));
    if (r.Saldo <= TKVCurrency())
        r.Erro << u"O Valor do Saldo deve ser maior que 0 (zero)."_s;
    // The code from the file is kept even when no record was found, so the refused line shows it
    // and later repetitions still match.
    if (porRegistro)
        r.Id_operadora = codigo;
    else
        r.cnpj = codigo;
    r.Status = r.Erro.isEmpty() ? 0 : 1;
    m_linhas.push_back(r);
}

void TIntercambioImportacao::Gravar()
{
    if (QtdErros() > 0)
        throw EKVError(ArquivoImportado::MensagemComErros());
    TKVTransaction transacao;
    TKVQueryPtr excluir = KVData::CreateQuery();
    excluir->SQL << u"delete from intercambio where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s;
    // The delete covers just the directions being imported. It also runs when the list is empty,
    // which leaves the quarter without rows of those directions.
    if (Conteudo == TIntercambioConteudo::SomenteAReceber)
        excluir->SQL << u" and tipo = 'R'"_s;
    else if (Conteudo == TIntercambioConteudo::SomenteAPagar)
        excluir->SQL << u" and tipo = 'P'"_s;
    TZQLib::AtribuiOperadoraTrimestre(*excluir);
    excluir->ExecSQL(u"excluir o intercâmbio do trimestre"_s);

    TKVQueryPtr inserir = KVData::CreateQuery(
        u"insert into intercambio (intercambioid, id_operadora, id_trimestre, tipo, id_operadora_ans, operadora_ans,"
        u" cnpj, saldo) values (:pid, :pid_operadora, :pid_trimestre, :ptipo, :pcodigo, :pops, :pcnpj, :psaldo)"_s);
    int n = 0;
    for (const TIntercambioLinhaImportada &l : m_linhas) {
        if (Progresso)
            Progresso(n++, int(m_linhas.size()));
        inserir->SetParam(u"pid"_s, TZQLib::GetSYSSequence(u"Intercambio"_s));
        TZQLib::AtribuiOperadoraTrimestre(*inserir);
        inserir->SetParam(u"ptipo"_s, l.Tipo == u"AP"_s ? u"P"_s : u"R"_s);
        inserir->SetParam(u"pcodigo"_s, l.Id_operadora);
        inserir->SetParam(u"pops"_s, l.operadora_ans);
        inserir->SetParam(u"pcnpj"_s, l.cnpj);
        inserir->SetParam(u"psaldo"_s, l.Saldo.ToDecimalText(2));
        inserir->ExecSQL(u"gravar o intercâmbio importado"_s);
    }
    transacao.Commit();
}
