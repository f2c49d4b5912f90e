/*
 * Turns the lines of a text file into review rows and, once none is in error, into the quarter's
 * stored rows. Control runs from LerArquivo to Ler to Concluir: Ler clears the rows and the error
 * flag and hands the lines to lerLinha, which appends a row, adds to an earlier one or leaves the
 * line out. m_temErros is set along with a row in error and is what stops Concluir. The options
 * given to the constructor steer both reading and replacing, so the rows deleted and the rows
 * inserted cover the same types.
 */
#include "financial/coresponsibility/importar_corresponsabilidade.h"

#include "financial/arquivo_importado.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_text_codec.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// A line with too few fields yields empty text here rather than an index beyond the list, and the
// checks in lerLinha then report what is lacking.
QString campoCorresp(const QStringList &campos, int indice)
{
    return indice < campos.size() ? campos.at(indice) : QString();
}

} // namespace

TImportarCorresponsabilidade::TImportarCorresponsabilidade(const TImportarCorresponsabilidadeOpcoes &Opcoes)
    : m_opcoes(Opcoes)
{
}

TKVCurrency TImportarCorresponsabilidade::NormalizarSaldo(const QString &Texto) { return KVString::ToCurrency(Texto); }

QString TImportarCorresponsabilidade::VerificarArquivo(const QString &NomeArquivo)
{
    if (NomeArquivo.trimmed().isEmpty())
        return u"Informe o nome do arquivo a ser importado !"_s;
    // A folder is turned away too, since isFile holds just for files.
    if (!QFileInfo(NomeArquivo).isFile())
        return u"O arquivo \"%1não foi encontrado !"_s.arg(NomeArquivo);
    return {};
}

QStringList TImportarCorresponsabilidade::LerArquivo(const QString &NomeArquivo)
{
    QFile arquivo(NomeArquivo);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EKVError(u"Não foi possível abrir o arquivo, verifique se o mesmo não está em uso !"_s);
    QString texto = KVTextCodec::Decode(arquivo.readAll());
    // The pairs go first: replacing lone carriage returns before them would turn one pair into two
    // breaks and add an empty line after each real one.
    texto.replace(u"\r\n"_s, u"\n"_s);
    texto.replace(u'\r', u'\n');
    // Splitting an empty text gives one empty element, which lerLinha would then report as a
    // faulty line.
    if (texto.isEmpty())
        return {};
    QStringList linhas = texto.split(u'\n');
    // A last line break ends the last line; it does not start another.
    if (texto.endsWith(u'\n'))
        linhas.removeLast();
    return linhas;
}

bool TImportarCorresponsabilidade::tipoEscolhido(const QString &Tipo) const
{
    switch (m_opcoes.Conteudo) {
    case TConteudoCorresponsabilidade::Assumida:
        return Tipo == u"A"_s;
    case TConteudoCorresponsabilidade::Transferida:
        return Tipo == u"T"_s;
    case TConteudoCorresponsabilidade::Todos:
        break;
    }
    return true;
}

// A code of 6 characters is compared with the registration, a longer one with the CNPJ. Rows found
// in TB_Operadora carry both, so a counterpart given once by code and once by CNPJ can still be
// matched. The pointer leads into m_linhas and must not be used after the next append or clear.
TLinhaImportacaoCorresp *TImportarCorresponsabilidade::duplicada(const QString &Codigo, const QString &Tipo)
{
    const bool porRegistro = Codigo.size() == 6;
    for (TLinhaImportacaoCorresp &linha : m_linhas)
        if (linha.Tipo == Tipo && (porRegistro ? linha.Id_operadora : linha.cnpj) == Codigo)
            return &linha;
    return nullptr;
}

void TImportarCorresponsabilidade::lerLinha(int Indice, const QString &Texto)
{
    const QString semAspas = QString(Texto).remove(u'"');
    const QStringList campos = semAspas.split(u';');
    const QString codigo = campoCorresp(campos, 0).trimmed();
    const QString tipo = campoCorresp(campos, 2).trimmed().toUpper();

    TLinhaImportacaoCorresp linha;
    // Counted from 1 with the header included, so the number matches the line in the user's file.
    linha.Linha = Indice + 1;
    linha.Tipo = tipo;
    linha.Linha_Arquivo = Texto; // as it stands in the file
    // An empty code gets only the length message below.
    if (!codigo.isEmpty() && !KVString::IsNumeric(codigo))
        linha.Erro << u"Código da Operadora tem que ser númerico (Código ANS ou CNPJ)"_s;
    if (codigo.size() != 6 && codigo.size() != 14)
        linha.Erro << u"Código da Operadora tem que ter 6 (se código) ou 14 (se CNPJ) digitos"_s;
    if (tipo != u"A"_s && tipo != u"T"_s)
        linha.Erro << u"O tipo da Corresponsabilidade deve ser A (Assumida) ou T (Transferida)"_s;
    // Format errors end the line before the lookup and before the type filter, so a malformed line
    // counts as an error whichever type was chosen.
    if (!linha.Erro.isEmpty()) {
        linha.Status = 1;
        m_temErros = true;
        m_linhas.append(linha);
        return;
    }
    if (!tipoEscolhido(tipo))
        return;

    const TKVCurrency saldo = NormalizarSaldo(campoCorresp(campos, 1));
    if (TLinhaImportacaoCorresp *anterior = duplicada(codigo, tipo)) {
        // The sum stays on the earlier row and no second one is added: 100,00 and then 50,00 leave
        // one row with 150,00. Without the option the line goes on to the lookup and is listed as
        // an error that names the earlier line.
        if (m_opcoes.SomarAutomatico) {
            anterior->Saldo += saldo;
            return;
        }
        linha.Erro
            << u"Código em duplicidade, já consta na linha \"%1\", corrija ou habilite a opção de somar automático."_s
                   .arg(anterior->Linha);
    }

    const bool porRegistro = codigo.size() == 6;
    TKVQueryPtr q = KVData::CreateQuery(porRegistro
                                            ? u"select * from tb_operadora where id_operadora = :pid_operadora"_s
                                            : u"select * from tb_operadora where cpf_cnpj = :pcnpj"_s);
    q->SetParam(porRegistro ? u"pid_operadora"_s : u"pcnpj"_s, codigo);
    q->Open(u"consultar a instituição da corresponsabilidade"_s);
    if (!q->Eof()) {
        // The error does not stop the filling below, so the review can still show which
        // institution was refused.
        if (q->FieldByName(u"operadora_ans"_s).toString().trimmed().toUpper() == u"N"_s)
            linha.Erro
                << u"A Corresponsabilidade só pode ser feita entre Operadoras, esta Instituição está cadastrada como não operadora."_s;
        linha.Id_operadora = q->FieldByName(u"id_operadora"_s).toString();
        linha.cnpj = q->FieldByName(u"cpf_cnpj"_s).toString();
        linha.Nome = q->FieldByName(u"nome"_s).toString();
    } else {
        // Nothing was read from the table, so the code from the file, set further down, is the
        // row's sole identifier and lets duplicada match a repeat.
        linha.Erro << u"Instituição não está cadastrada para Intercâmbio / Corresponsabilidade."_s;
    }

    if (saldo.IsZero())
        linha.Erro << u"O Valor do Saldo deve ser maior que 0 (zero)."_s;
    (porRegistro ? linha.Id_operadora : linha.cnpj) = codigo;
    linha.Saldo = saldo;
    if (!linha.Erro.isEmpty()) {
        linha.Status = 1;
        m_temErros = true;
    }
    m_linhas.append(linha);
}

void TImportarCorresponsabilidade::Ler(const QStringList &LinhasArquivo, const TProgresso &Progresso)
{
    m_linhas.clear();
    m_temErros = false;
    const int total = static_cast<int>(LinhasArquivo.size());
    for (int i = 0; i < total; ++i) {
        if (Progresso)
            Progresso(i, total);
        // Skipped by index rather than removed from the list, so the numbers of the later lines
        // still count it.
        if (i == 0 && m_opcoes.Cabecalho)
            continue;
        lerLinha(i, LinhasArquivo.at(i));
    }
}

void TImportarCorresponsabilidade::Concluir(const TProgresso &Progresso) const
{
    // Tested before the transaction opens, so a file with errors leaves the stored rows as they
    // were.
    if (m_temErros)
        throw EKVError(ArquivoImportado::MensagemComErros());
    TKVTransaction transaction;
    TKVQueryPtr del = KVData::CreateQuery();
    del->SQL
        << u"delete from Corresponsabilidade where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s;
    // The delete must cover the same types that tipoEscolhido lets through: with Assumida the T
    // lines were not taken from the file, so the stored T rows have to stay.
    if (m_opcoes.Conteudo != TConteudoCorresponsabilidade::Todos) {
        del->SQL << u" and tipo = :ptipo"_s;
        del->SetParam(u"ptipo"_s, m_opcoes.Conteudo == TConteudoCorresponsabilidade::Assumida ? u"A"_s : u"T"_s);
    }
    TZQLib::AtribuiOperadoraTrimestre(*del);
    del->ExecSQL(u"excluir a corresponsabilidade do trimestre"_s);

    TKVQueryPtr ins = KVData::CreateQuery(
        u"insert into Corresponsabilidade(Id_operadora, Id_trimestre, tipo, id_operadora_ans, Saldo) "_s
        u"values(:pid_operadora, :pid_trimestre, :ptipo, :pid_operadora_ans, :pSaldo)"_s);
    const int total = static_cast<int>(m_linhas.size());
    for (int i = 0; i < total; ++i) {
        if (Progresso)
            Progresso(i, total);
        const TLinhaImportacaoCorresp &linha = m_linhas.at(i);
        TZQLib::AtribuiOperadoraTrimestre(*ins);
        ins->SetParam(u"ptipo"_s, linha.Tipo);
        // lerLinha took Id_operadora from TB_Operadora also for lines that gave a CNPJ, so the
        // stored key has the same form for both.
        ins->SetParam(u"pid_operadora_ans"_s, linha.Id_operadora);
        ins->SetParam(u"pSaldo"_s, linha.Saldo.ToDecimalText(2));
        ins->ExecSQL(u"incluir a corresponsabilidade da linha %1"_s.arg(linha.Linha));
    }
    // Deletion and insertions become final together; an exception from an insert leaves the method
    // before this point.
    transaction.Commit();
}
