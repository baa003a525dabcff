# bash completion for kelvo-reduce                           -*- shell-script -*-
#
# The options and the reduction names come from the kelvo-reduce being
# completed (its --help and --list-reductions), so they always match the
# installed version, plugins included. Both answers are kept per program
# for the rest of the shell session.

declare -gA _kelvo_reduce_options_of _kelvo_reduce_reductions_of

# Prints the options of kelvo-reduce $1, one a line, with "=" after those
# that take a value.
_kelvo_reduce_options() {
    local tool=$1
    if [[ -z ${_kelvo_reduce_options_of[$tool]+set} ]]; then
        _kelvo_reduce_options_of[$tool]=$(
            "$tool" --help 2>/dev/null | sed -nE \
                -e 's/^  (--[^ =]+)=<[^>]*>.*/\1=/p' \
                -e 's/^  (-[^ =]+) <[^>]*>.*/\1/p' \
                -e 's/^  (-[^ =<]+) +- .*/\1/p'
        )
    fi
    printf '%s\n' "${_kelvo_reduce_options_of[$tool]}"
}

# Prints the reduction names of kelvo-reduce $1, one a line.
_kelvo_reduce_reductions() {
    local tool=$1
    if [[ -z ${_kelvo_reduce_reductions_of[$tool]+set} ]]; then
        _kelvo_reduce_reductions_of[$tool]=$(
            "$tool" --list-reductions 2>/dev/null | awk 'NR > 1 { print $2 }'
        )
    fi
    printf '%s\n' "${_kelvo_reduce_reductions_of[$tool]}"
}

# Completes the value `cur` of `option`; returns 1 when the option takes no
# value that is completed here.
_kelvo_reduce_value() {
    local tool=$1 option=$2 cur=$3
    case $option in
    --include | --exclude)
        mapfile -t COMPREPLY < <(compgen -W "$(_kelvo_reduce_reductions "$tool")" -- "$cur")
        ;;
    --color)
        mapfile -t COMPREPLY < <(compgen -W "auto always never" -- "$cur")
        ;;
    --test-output)
        mapfile -t COMPREPLY < <(compgen -W "discard show" -- "$cur")
        ;;
    --temp-dir | --cache-dir | --save-temps)
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -d -- "$cur")
        ;;
    --test | --test-launcher)
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -c -- "$cur")
        ;;
    -o | --test-arg | --report | --report-json | --pipeline-output)
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        ;;
    -j | --max-rounds | --test-retries | --canonicalize-rewrite-limit | \
        --timeout | --time-budget | --pipeline)
        COMPREPLY=()
        ;;
    *)
        return 1
        ;;
    esac
    return 0
}

_kelvo_reduce() {
    local tool=${COMP_WORDS[0]}
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()

    # "--include=na" arrives as "--include" "=" "na" where "=" breaks words,
    # and as one word where it does not.
    if [[ $cur == = ]]; then
        _kelvo_reduce_value "$tool" "$prev" "" && return
    elif [[ $prev == = ]] && ((COMP_CWORD >= 2)); then
        _kelvo_reduce_value "$tool" "${COMP_WORDS[COMP_CWORD - 2]}" "$cur" && return
    elif [[ $cur == -*=* ]]; then
        local option=${cur%%=*}
        _kelvo_reduce_value "$tool" "$option" "${cur#*=}" || return
        COMPREPLY=("${COMPREPLY[@]/#/$option=}")
        return
    elif [[ $prev == -* ]] && _kelvo_reduce_options "$tool" | grep -qxF -- "$prev="; then
        # A value given as the next word.
        _kelvo_reduce_value "$tool" "$prev" "$cur" && return
    elif [[ $prev == -j || $prev == -o ]]; then
        _kelvo_reduce_value "$tool" "$prev" "$cur" && return
    fi

    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$(_kelvo_reduce_options "$tool")" -- "$cur")
        # An option that takes a value goes on with it, not with a blank.
        [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]] &&
            compopt -o nospace 2>/dev/null
        return
    fi
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
}

complete -F _kelvo_reduce kelvo-reduce
